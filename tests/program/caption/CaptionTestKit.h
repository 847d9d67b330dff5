// Small-caption windows for tests: a class running SmallCaptionWndProc behind per-message
// test handlers, and pixel helpers.
#pragma once

#include <w16/windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <w16/headless.h>
#include <w16/surface.h>
#include "caption/SmallCaption.h"

namespace captiontest {

// The headless display the tests run on.
w16::HeadlessScreen& Display();

// Handlers by message for windows of the test class; the rest goes to SmallCaptionWndProc.
using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
std::map<UINT, Handler>& Handlers();

// Class "SmallCaptionTest" (SmallCaptionWndProc behind the handlers) and "DefaultTest"
// (DefWindowProc only), both light grey, without double clicks, like the bar's class.
void RegisterClasses();

// A shown top-level window of the class at (100, 100) on the screen, painted.
HWND MakeWindow(DWORD style, int width = 120, int height = 60,
                LPCSTR className = "SmallCaptionTest");

void Pump();

// The window's pixels, in window coordinates.
w16::Surface Shot(HWND hwnd);
uint32_t Argb(COLORREF color);

// The window rectangle's top left corner plus (x, y): a window point on the screen.
POINT OnScreen(HWND hwnd, int x, int y);

// The pixels of rect as rows of characters, one per pixel, named by legend (colour →
// character; '?' for any other colour); compares readably in test failures.
std::string Picture(const w16::Surface& surface, const RECT& rect,
                    const std::map<uint32_t, char>& legend);

}  // namespace captiontest
