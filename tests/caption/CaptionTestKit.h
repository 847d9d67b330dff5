// Small-caption windows for tests: a class running SmallCaptionWndProc behind per-message
// test handlers, a display that lets a test act inside polling loops, and pixel helpers.
#pragma once

#include <w16/windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "caption/SmallCaption.h"
#include "display/HeadlessDisplay.h"
#include "gdi/Surface.h"

namespace captiontest {

// A headless display that calls onPoll whenever a loop polls for input (a wait with a time
// limit) and none is there: a test's next step inside a loop that never idles visibly.
class SteppingDisplay final : public w16::DisplayBackend {
 public:
  SteppingDisplay();

  w16::HeadlessDisplay& Inner() { return *inner_; }
  std::function<void()> onPoll;

  RECT ScreenRect() const override { return inner_->ScreenRect(); }
  void CreateNative(HWND window, const w16::Surface* pixels, const RECT& rect) override {
    inner_->CreateNative(window, pixels, rect);
  }
  void DestroyNative(HWND window) override { inner_->DestroyNative(window); }
  void ShowNative(HWND window, bool visible) override { inner_->ShowNative(window, visible); }
  void MoveNative(HWND window, const RECT& rect) override { inner_->MoveNative(window, rect); }
  void SetStacking(const std::vector<HWND>& topFirst) override { inner_->SetStacking(topFirst); }
  void Present(HWND window, const RECT& dirty) override { inner_->Present(window, dirty); }
  void SetCursor(HCURSOR cursor) override { inner_->SetCursor(cursor); }
  POINT CursorPos() const override { return inner_->CursorPos(); }
  void SetCursorPos(POINT point) override { inner_->SetCursorPos(point); }
  void SetCapture(bool captured) override { inner_->SetCapture(captured); }
  DWORD Now() const override { return inner_->Now(); }
  bool WaitEvent(w16::DisplayEvent* event, int timeoutMs) override;

 private:
  std::unique_ptr<w16::HeadlessDisplay> inner_;
};

// Installs the stepping display (once per process, before the first window).
SteppingDisplay& Display();

// Handlers by message for windows of the test class; the rest goes to SmallCaptionWndProc.
using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
std::map<UINT, Handler>& Handlers();

// Class "SmallCaptionTest" (SmallCaptionWndProc behind the handlers) and "DefaultTest"
// (DefWindowProc only), both light grey, without double clicks, like the bar's class.
void RegisterClasses();

// A shown top-level window of the class at (100, 100) on the screen, painted.
HWND MakeWindow(DWORD style, int width = 120, int height = 60, LPCSTR className = "SmallCaptionTest");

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
