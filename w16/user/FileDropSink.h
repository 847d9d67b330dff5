// Where files dropped on a window go: the shell registers a sink that turns them into a
// WM_DROPFILES with its drop handle.
#pragma once

#include <w16/types.h>

#include <string>
#include <vector>

namespace w16 {

// target: the window that accepts files (WS_EX_ACCEPTFILES) under the drop point;
// point: the drop point in the target's client coordinates; files: Unix paths.
using FileDropSink = void (*)(HWND target, POINT point, const std::vector<std::string>& files);

void SetFileDropSink(FileDropSink sink);

}  // namespace w16
