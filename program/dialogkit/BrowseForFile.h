// The common Open dialog as the program's dialogs use it to pick a file.
#pragma once

#include <w16/windows.h>

// Lets the user pick an existing file, starting from the name in file (size characters,
// the null included), which receives the chosen path. filter: the pairs of description and
// masks, each null-terminated, ended by an empty string. TRUE when a file was chosen. A
// failure of the dialog itself (not a cancel) is shown to the user in a box owned by owner.
BOOL BrowseForFile(HWND owner, LPCSTR filter, LPSTR file, DWORD size);
