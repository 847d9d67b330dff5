// What stands in for a display whose connection broke: it reports the end of the session
// once, shows nothing, and keeps the clock and the screen, so
// that the program can save its settings and end without a single call to the lost server.
// It also stands in for a display that could not be opened at all, with a VGA screen.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "display/DisplayBackend.h"

namespace w16 {

class LostDisplay final : public DisplayBackend {
 public:
  // Takes over from a display that lost its connection at the display clock's time now.
  LostDisplay(const DisplayBackend& lost, DWORD now);
  // Stands in for a display that was never there.
  LostDisplay();

  RECT ScreenRect() const override { return screen_; }
  int Scale() const override { return scale_; }
  std::string SessionKey() const override { return sessionKey_; }
  void CreateNative(HWND, const Surface*, const RECT&, NativeRole, HWND) override {}
  void DestroyNative(HWND) override {}
  void SetNativeTitle(HWND, const std::string&) override {}
  void ShowNative(HWND, bool) override {}
  void MoveNative(HWND, const RECT&) override {}
  void SetStacking(const std::vector<HWND>&, std::size_t) override {}
  void RaiseNative(HWND) override {}
  void ActivateNative(HWND) override {}
  void SetTextInput(HWND, bool) override {}
  void Present(HWND, const RECT&) override {}
  void SetCursor(HCURSOR) override {}
  POINT CursorPos() const override { return cursor_; }
  void SetCursorPos(POINT point) override { cursor_ = point; }
  void SetCapture(bool) override {}
  void SetSelectionText(Selection, std::string) override {}
  std::string SelectionText(Selection) override { return {}; }
  DWORD Now() const override;
  bool WaitEvent(DisplayEvent* event, int timeoutMs) override;
  void Wake() override;
  bool ConnectionLost() const override { return true; }

 private:
  RECT screen_;
  int scale_;
  std::string sessionKey_;
  POINT cursor_{};
  DWORD lostAt_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  bool quitReported_ = false;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wake_ = false;
};

}  // namespace w16
