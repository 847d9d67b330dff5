// Stands in for the menus until they are linked in: no system menu, nothing to track.
#include <w16/user.h>

__attribute__((weak)) HMENU GetSystemMenu(HWND, BOOL) { return 0; }
__attribute__((weak)) BOOL EnableMenuItem(HMENU, UINT, UINT) { return FALSE; }
__attribute__((weak)) BOOL TrackPopupMenu(HMENU, UINT, int, int, int, HWND, LPCRECT) { return FALSE; }
