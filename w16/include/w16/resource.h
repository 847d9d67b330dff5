// Resources compiled into the program: bitmaps, icons and cursors, found by name or number.
#pragma once

#include <w16/types.h>

// A resource number passed where a name is expected: a "pointer" below 0x10000.
#define MAKEINTRESOURCE(id) ((LPCSTR)(uintptr_t)(WORD)(id))
#define IS_INTRESOURCE(name) (((uintptr_t)(name)) >> 16 == 0)

// Stock icons, for LoadIcon(NULL, ...).
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// Stock cursors, for LoadCursor(NULL, ...).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)

HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name);
HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name);
BOOL WINAPI DestroyIcon(HICON icon);
BOOL WINAPI DestroyCursor(HCURSOR cursor);

namespace w16 {

// kDialog resources are dialog templates in the 16-bit binary format (DLGTEMPLATE followed
// by its DLGITEMTEMPLATEs), as a resource compiler writes them.
enum class ResourceType { kBitmap, kIcon, kCursor, kDialog };

// Makes an XPM image known as a resource of the program under a name (compared without
// regard to case) or, for a name made with MAKEINTRESOURCE, under its number. The XPM is
// either its whole C text or the array of its strings (an XPM file #included as it
// stands); either must stay alive, as literals do. A later registration of the same
// name replaces the earlier one.
void RegisterResource(ResourceType type, LPCSTR name, const char* xpm);
void RegisterResource(ResourceType type, LPCSTR name, const char* const* lines, std::size_t count);
// Makes a binary resource (a dialog template) known under a name or number; the bytes
// must stay alive, as a static array does.
void RegisterResource(ResourceType type, LPCSTR name, const BYTE* data, std::size_t size);
template <std::size_t N>
void RegisterResource(ResourceType type, LPCSTR name, const char* const (&lines)[N]) {
  RegisterResource(type, name, lines, N);
}

}  // namespace w16
