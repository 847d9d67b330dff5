// Stands in for cursors and icons until they are linked in: none to load or draw.
#include <w16/windows.h>

__attribute__((weak)) HCURSOR WINAPI LoadCursor(HINSTANCE, LPCSTR) { return 0; }
__attribute__((weak)) BOOL WINAPI DrawIcon(HDC, int, int, HICON) { return FALSE; }
