// One line of the Open dialog's directory tree: the open folders from the drive's root down
// to the current directory, then the closed folders within it, each indented by its depth
// and drawn with a small folder picture.
#pragma once

#include <w16/windows.h>

namespace w16 {

// The item data of a line: its depth and whether its folder is open.
inline LPARAM DirectoryItemData(int depth, bool open) {
  return MAKELPARAM(depth, open ? 1 : 0);
}

void MeasureDirectoryItem(MEASUREITEMSTRUCT& item);
void DrawDirectoryItem(const DRAWITEMSTRUCT& item);

}  // namespace w16
