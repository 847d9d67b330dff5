// The real display through Xlib: one undecorated X window per top-level window, showing the
// pixels w16 drew. w16 places its windows; where a window manager or the user through it
// puts one elsewhere, the display follows the window's real place and reports it, and it
// follows the keyboard focus as the server moves it. The pointer is read in desktop
// coordinates, so a window that moves under the pointer never shifts what w16 sees.
//
// Waiting sleeps in poll() on the connection and a wake pipe until the next timer is due.
// A broken connection is the end of the session: the display says so (ConnectionLost) and
// makes no X call after it; the stand-in that takes over reports the end.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayBackend.h"
#include "display/x11/MinimizeOnStart.h"
#include "display/x11/X11Atoms.h"
#include "display/x11/X11Cursors.h"
#include "display/x11/X11Dnd.h"
#include "display/x11/X11FocusFollower.h"
#include "display/x11/X11InputMethod.h"
#include "display/x11/X11Presenter.h"
#include "display/x11/X11Selections.h"
#include "display/x11/X11Settings.h"
#include "display/x11/X11WindowManager.h"

namespace w16 {

class X11Display final : public DisplayBackend {
 public:
  // Opens the display named by DISPLAY; nullptr, with the reason in *error, when there is
  // none to open.
  static std::unique_ptr<X11Display> Open(std::string* error);
  ~X11Display() override;

  RECT ScreenRect() const override { return screen_; }
  int Scale() const override { return scale_; }
  std::string IconThemeName() override { return settings_.IconThemeName(); }
  std::string SessionKey() const override { return sessionKey_; }
  void CreateNative(HWND window, const Surface* pixels, const RECT& screenRect, NativeRole role,
                    HWND owner) override;
  void DestroyNative(HWND window) override;
  void SetNativeTitle(HWND window, const std::string& title) override;
  void ShowNative(HWND window, bool visible) override;
  void MoveNative(HWND window, const RECT& screenRect) override;
  void SetStacking(const std::vector<HWND>& topFirst, std::size_t topmostCount) override;
  void RaiseNative(HWND window) override;
  void ActivateNative(HWND window) override;
  void SetTextInput(HWND window, bool typing) override;
  void Present(HWND window, const RECT& dirty) override;
  void SetCursor(HCURSOR cursor) override;
  POINT CursorPos() const override;
  POINT KnownCursorPos() const override { return lastMotion_; }
  void SetCursorPos(POINT point) override;
  void SetCapture(bool captured) override;
  void SetSelectionText(Selection selection, std::string text) override;
  std::string SelectionText(Selection selection) override;
  DWORD Now() const override;
  bool WaitEvent(DisplayEvent* event, int timeoutMs) override;
  void Wake() override;
  bool ConnectionLost() const override { return lost_; }

  // The X window showing a w16 window (tests); None when it has none.
  ::Window XWindowOf(HWND window) const;
  // Whether the input method is open (tests).
  bool InputMethodOpen() const { return inputMethod_.Opened(); }

 private:
  struct Native {
    ::Window window = None;
    const Surface* pixels = nullptr;
    RECT rect{};
    NativeRole role = NativeRole::kMain;
    bool visible = false;
    bool topmost = false;
    ::Window parent = None;   // a window manager's frame, or the root
    unsigned long asked = 0;  // the serial of the last move or resize w16 asked for
    bool placing = false;     // mapped, and not yet put anywhere but where it asked
    std::unique_ptr<X11Presenter> presenter;
  };

  X11Display(::Display* display, int scale, int wakeRead, int wakeWrite);

  // w16 speaks logical pixels, X device pixels: scale_ of them across and down for each.
  RECT DeviceRect(const RECT& logical) const {
    return RECT{logical.left * scale_, logical.top * scale_, logical.right * scale_,
                logical.bottom * scale_};
  }
  POINT LogicalPoint(int x, int y) const { return POINT{FloorDiv(x), FloorDiv(y)}; }
  int FloorDiv(int device) const {
    return device >= 0 ? device / scale_ : -((-device + scale_ - 1) / scale_);
  }

  Native* Find(HWND window);
  HWND FindByXWindow(::Window window) const;
  void SetProperties(::Window window, const RECT& rect, NativeRole role, HWND owner);
  void SetSizeHints(::Window window, const RECT& rect);
  void SetStateProperty(const Native& native);
  bool Translate(XEvent& x, DisplayEvent* event);
  bool TranslateMotion(XEvent& x, DisplayEvent* event);
  bool TranslateLeave(const XCrossingEvent& leave, DisplayEvent* event);
  bool TranslateButton(const XButtonEvent& button, DisplayEvent* event);
  bool TranslateKey(XKeyEvent& key, DisplayEvent* event);
  bool QueueTyped(const std::string& text, DisplayEvent* event);
  bool TranslateClientMessage(const XClientMessageEvent& message, DisplayEvent* event);
  bool TranslateDrop(const XSelectionEvent& notify, DisplayEvent* event);
  bool TranslateConfigure(const XConfigureEvent& configure, DisplayEvent* event);
  bool AskAgainForPlace(Native& native, const RECT& placed);
  bool TranslateFocus(const XFocusChangeEvent& change, DisplayEvent* event);
  bool TranslateScreenChange(const XConfigureEvent& root, DisplayEvent* event);
  void TakeFocus(const XClientMessageEvent& message);
  void AskForKeyboard(HWND window);
  void OnExpose(const XExposeEvent& expose);
  void OnMapNotify(const XMapEvent& map);
  void ApplyStacking();
  bool HasKeyboard(::Window window) const;
  void HandBackKeyboard(::Window leaving);
  void ForgetGrab(::Window window);
  void DefineCursor();
  void OnProgramStarted(pid_t pid, UINT cmdShow);
  bool WaitForInput(int timeoutMs);
  bool TakeWake();
  static int OnIoError(::Display* display);
  static void OnIoErrorExit(::Display* display, void* self);

  struct Closer {
    void operator()(::Display* display) const { XCloseDisplay(display); }
  };

  std::unique_ptr<::Display, Closer> connection_;  // closed after the members below freed theirs
  ::Display* display_;
  int scale_;
  RECT screen_;
  std::string sessionKey_;
  X11Atoms atoms_;
  X11WindowManager windowManager_;
  X11Cursors cursors_;
  X11Dnd dnd_;
  X11Selections selections_;
  X11InputMethod inputMethod_;
  X11Settings settings_;
  int wakeRead_;
  int wakeWrite_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::map<HWND, Native> natives_;
  std::vector<HWND> stacking_;  // as w16 wants it, the top first
  std::vector<HWND> shown_;     // the shown natives as stacked on the display, the top first
  HWND active_ = 0;
  HWND focusOnMap_ = 0;        // shown and active: takes the keyboard once it is on the screen
  HCURSOR cursorHandle_ = 0;   // the cursor w16 wants
  bool cursorPending_ = true;  // no window has shown yet: cursorHandle_ is not made, nor
                               // the key repeat set
  Cursor cursor_ = None;
  bool captured_ = false;
  ::Window grabWindow_ = None;
  POINT lastMotion_{-1, -1};
  std::deque<DisplayEvent> typed_;  // the rest of a text an input method typed at once
  MinimizeOnStart minimizeOnStart_;
  X11FocusFollower focus_;
  bool lost_ = false;
};

}  // namespace w16
