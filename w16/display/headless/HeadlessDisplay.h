// The headless display: the top-level windows composited on a virtual screen, input
// injected by tests, and a virtual clock (w16/headless.h says how it behaves).
#pragma once

#include <w16/headless.h>
#include <w16/user.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "display/DisplayBackend.h"

namespace w16 {

class HeadlessDisplay final : public DisplayBackend, public HeadlessScreen {
 public:
  HeadlessDisplay(int width, int height);

  RECT ScreenRect() const override { return RECT{0, 0, width_, height_}; }
  void CreateNative(HWND window, const Surface* pixels, const RECT& screenRect, NativeRole role,
                    HWND owner) override;
  std::string SessionKey() const override;
  void DestroyNative(HWND window) override;
  void SetNativeTitle(HWND window, const std::string& title) override;
  void ShowNative(HWND window, bool visible) override;
  void MoveNative(HWND window, const RECT& screenRect) override;
  void SetStacking(const std::vector<HWND>& topFirst, std::size_t topmostCount) override {
    stacking_ = topFirst;
    topmostCount_ = topmostCount;
  }
  void RaiseNative(HWND) override {}  // no other programs share this screen
  void ActivateNative(HWND window) override { activeNative_ = window; }
  void SetTextInput(HWND window, bool typing) override;
  void Present(HWND window, const RECT& dirty) override;
  void SetCursor(HCURSOR cursor) override { cursor_ = cursor; }
  POINT CursorPos() const override;
  void SetCursorPos(POINT point) override;
  void SetCapture(bool captured) override { captured_ = captured; }
  void SetSelectionText(Selection selection, std::string text) override {
    selections_[int(selection)] = std::move(text);
  }
  std::string SelectionText(Selection selection) override { return selections_[int(selection)]; }
  bool ConnectionLost() const override { return false; }
  DWORD Now() const override;
  bool WaitEvent(DisplayEvent* event, int timeoutMs) override;
  void Wake() override;

  // Input, as the user would give it; safe to call from any thread.
  void MoveMouse(int x, int y) override;
  void PressButton(int button = VK_LBUTTON) override;
  void ReleaseButton(int button = VK_LBUTTON) override;
  void Click(int x, int y, int button = VK_LBUTTON) override;
  void KeyDown(int virtualKey, std::string_view text = {}) override;
  void KeyUp(int virtualKey) override;
  void TypeKey(int virtualKey, std::string_view text = {}) override;
  void TurnWheel(int x, int y, int notches) override;
  void DropFiles(POINT at, std::vector<std::string> files) override;
  void Quit() override;
  void CloseWindow(HWND window) override;
  void MoveFromOutside(HWND window, const RECT& screenRect) override;
  void FocusFromOutside(HWND window) override;
  void ChangeScreen(int width, int height) override;
  void UseVirtualClock() override;
  void AdvanceClock(DWORD milliseconds) override;

  // Called when a wait finds no event; returns whether it injected one.
  void SetIdleHandler(std::function<bool()> handler) override { idleHandler_ = std::move(handler); }

  // What the user would see.
  Surface Screenshot() const override;
  Surface WindowShot(HWND window) const override;
  bool IsShown(HWND window) const override;
  RECT NativeRect(HWND window) const override;
  const std::vector<HWND>& Stacking() const override { return stacking_; }
  std::size_t TopmostCount() const override { return topmostCount_; }
  HWND ActiveNative() const override { return activeNative_; }
  std::string NativeTitle(HWND window) const override;
  HWND TextInputNative() const override { return textInputNative_; }
  HCURSOR Cursor() const override { return cursor_; }
  Surface CursorPicture() const override;
  POINT CursorHotSpot() const override;
  bool Captured() const override { return captured_; }
  int Presents() const override { return presents_; }

  // How often the message loop waited for an event (waits with a time limit or without
  // one; not the quick checks for ready events): a loop that polls shows up here.
  long Waits() const override;
  // The clipboard kept in the process, for tests to set and read.
  std::string ClipboardText() const override { return selections_[int(Selection::kClipboard)]; }
  void SetClipboardText(const std::string& text) override {
    selections_[int(Selection::kClipboard)] = text;
  }

 private:
  struct Native {
    const Surface* pixels = nullptr;
    RECT rect{};
    bool visible = false;
    std::string title;
  };

  void Inject(DisplayEvent event);
  void TakeEvent(const DisplayEvent& event);
  DWORD NowLocked() const;

  int width_;
  int height_;
  std::map<HWND, Native> natives_;
  std::vector<HWND> stacking_;
  std::size_t topmostCount_ = 0;
  HWND activeNative_ = 0;
  HWND textInputNative_ = 0;
  HCURSOR cursor_ = 0;
  bool captured_ = false;
  int presents_ = 0;
  std::string selections_[2];  // the in-process clipboard and primary selection
  std::function<bool()> idleHandler_;

  mutable std::mutex mutex_;  // guards what other threads may touch: below
  std::condition_variable arrived_;
  std::deque<DisplayEvent> events_;
  POINT cursorPos_{};
  POINT injectedPos_{};  // where the injected events leave the mouse
  DWORD clock_ = 1;      // the virtual clock, or the offset added to real time
  bool virtualClock_ = false;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  long waits_ = 0;
};

}  // namespace w16
