// Windows for USER tests: a plain window class, a message pump and pixel helpers.
#pragma once

#include <w16/windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <w16/headless.h>
#include <w16/surface.h>

namespace testkit {

// Handlers by message for the windows of the "TestWindow" class; messages without one go to
// DefWindowProc. Cleared when the test ends.
using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
std::map<UINT, Handler>& Handlers();

// Registers "TestWindow" (white background, CS_DBLCLKS) and "PlainWindow" (no double
// clicks, light grey background), both running the handlers above.
void RegisterTestClasses();

HWND MakeTopLevel(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_BORDER,
                  LPCSTR className = "TestWindow", HWND owner = 0);
HWND MakeChild(HWND parent, int id, int x, int y, int width, int height,
               DWORD style = WS_CHILD | WS_VISIBLE, LPCSTR className = "TestWindow");

// Takes and dispatches every message that is ready.
void Pump();

// Dispatches what is ready until the WM_QUIT that ends the loop: its exit code, or -1 when
// the loop would go on.
int QuitCode();

w16::HeadlessScreen& Display();

// A window's text, whole; the text of a dialog's control.
std::string TextOf(HWND hwnd);
std::string ItemText(HWND dialog, int id);
// Types text as a keyboard would: letters and digits on their own keys, a full stop on its
// key, any other character on the slash key; queued for the next loop to take.
void Type(const std::string& text);

// The 0xAARRGGBB pixel of a COLORREF.
uint32_t Argb(COLORREF color);
// The window's own surface as the display holds it.
w16::Surface Shot(HWND topLevel);
// True when every pixel of rect (surface coordinates) has the colour.
bool AllOf(const w16::Surface& surface, const RECT& rect, uint32_t color);

}  // namespace testkit
