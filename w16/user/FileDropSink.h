// Where files dropped on a window go: the shell registers a sink that turns them into a
// WM_DROPFILES with its drop handle, and the way to free such a handle when its message is
// never delivered because the window went first.
#pragma once

#include <w16/types.h>

#include <string>
#include <vector>

namespace w16 {

// target: the window that accepts files (WS_EX_ACCEPTFILES) under the drop point;
// point: the drop point in the target's client coordinates; files: Unix paths.
using FileDropSink = void (*)(HWND target, POINT point, const std::vector<std::string>& files);

// release: frees a drop handle the sink made; none for a sink that makes no handles.
using DropRelease = void (*)(HDROP drop);

void SetFileDropSink(FileDropSink sink, DropRelease release = nullptr);

// Frees the drop handle of a WM_DROPFILES that is dropped from the queue undelivered.
void ReleaseUndeliveredDrop(HDROP drop);

}  // namespace w16
