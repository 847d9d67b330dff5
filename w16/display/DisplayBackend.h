// The one interface between USER and a display: native top-level surfaces, the screen,
// the cursor, mouse capture, the clock and an event source with a timeout.
#pragma once

#include <w16/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <w16/surface.h>

namespace w16 {

struct DisplayEvent {
  // kQuit: the desktop session ends. kClose: the window system asks to close one window
  // (a window manager's close button, say), as the user would from its system menu.
  // kMoved: the window system moved or sized a window (a window manager placing it, the
  // user dragging its frame); rect is where it is now. kFocus: the keyboard went to window,
  // or to another program when window is 0; keys may have changed out of sight. kScreen:
  // the monitors changed, and with them the screen rectangle.
  enum class Kind {
    kMouseMove,
    kButtonDown,
    kButtonUp,
    kKeyDown,
    kKeyUp,
    kDropFiles,
    kQuit,
    kClose,
    kExpose,
    kWake,
    kWheel,
    kMoved,
    kFocus,
    kScreen
  };
  Kind kind = Kind::kMouseMove;
  POINT point{};   // screen coordinates (mouse events, drops)
  int button = 0;  // VK_LBUTTON, VK_RBUTTON or VK_MBUTTON
  int virtualKey = 0;
  int wheel = 0;                   // notches the wheel turned, away from the user positive
  std::string text;                // what a key down types (UTF-8), empty for nothing
  std::vector<std::string> files;  // Unix paths of a drop
  HWND window = 0;                 // the native window an expose, close, move or focus is about
  RECT rect{};                     // a moved window's screen rectangle
  DWORD time = 0;                  // the display clock when the event happened
};

// What a top-level window is for, so that the window system treats it as one of its kind:
// kMenu for menus and drop-down lists (placed exactly, never given the keyboard), kDialog
// for dialog boxes and message boxes, kTool for a small window of a fixed size that stays
// out of taskbars and pagers (one that can be neither sized, minimized nor maximized),
// kMain for every other window.
enum class NativeRole { kMain, kMenu, kDialog, kTool };

// The texts shared with other programs: the clipboard (cut, copy, paste) and the primary
// selection (the text last selected, pasted with the middle button).
enum class Selection { kClipboard, kPrimary };

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  virtual RECT ScreenRect() const = 0;
  // The display that instances of a program must share to count as the same instance
  // group: the X display's name, say.
  virtual std::string SessionKey() const = 0;

  // Native top-level surfaces, named by the HWND they show. The pixels stay owned by USER
  // and must live until DestroyNative. A dialog's owner is the native it belongs to (0 for
  // none): the window system keeps the two together.
  virtual void CreateNative(HWND window, const Surface* pixels, const RECT& screenRect,
                            NativeRole role, HWND owner) = 0;
  virtual void DestroyNative(HWND window) = 0;
  // The title the window system shows for the window (a taskbar, say), in w16's text.
  virtual void SetNativeTitle(HWND window, const std::string& title) = 0;
  virtual void ShowNative(HWND window, bool visible) = 0;
  virtual void MoveNative(HWND window, const RECT& screenRect) = 0;
  // The stacking of all native windows, the top first; the first topmostCount of them form
  // the group that stays above all others.
  virtual void SetStacking(const std::vector<HWND>& topFirst, std::size_t topmostCount) = 0;
  // The window was put at the top of its group on purpose (BringWindowToTop, say): on a
  // display shared with other programs it goes above theirs too, even when the order of
  // w16's own windows stayed the same.
  virtual void RaiseNative(HWND window) = 0;
  // The window became the active one: it should take the keyboard of the real display.
  virtual void ActivateNative(HWND window) = 0;
  // A text field of the window took the keyboard (typing) or gave it up: the window
  // system's input method, opened at the first such call, follows it.
  virtual void SetTextInput(HWND window, bool typing) = 0;
  // The surface changed inside dirty (window coordinates): show it.
  virtual void Present(HWND window, const RECT& dirty) = 0;

  virtual void SetCursor(HCURSOR cursor) = 0;
  virtual POINT CursorPos() const = 0;
  // Where the pointer was last seen, without asking the display server: the place that
  // messages not made from input carry (a timer's tick must not cost a round trip).
  virtual POINT KnownCursorPos() const { return CursorPos(); }
  virtual void SetCursorPos(POINT point) = 0;
  virtual void SetCapture(bool captured) = 0;

  // Offers text (UTF-8) as the selection; an empty text gives it up.
  virtual void SetSelectionText(Selection selection, std::string text) = 0;
  // The selection's text (UTF-8), whoever offers it; empty when there is none.
  virtual std::string SelectionText(Selection selection) = 0;
  void SetClipboardText(std::string text) {
    SetSelectionText(Selection::kClipboard, std::move(text));
  }
  std::string ClipboardText() { return SelectionText(Selection::kClipboard); }

  // Milliseconds of the display's clock.
  virtual DWORD Now() const = 0;

  // The next event, waiting at most timeoutMs (negative: no limit). False on timeout.
  virtual bool WaitEvent(DisplayEvent* event, int timeoutMs) = 0;
  // Queues a kWake event, so that a wait returns; safe to call from any thread.
  virtual void Wake() = 0;

  // The connection to the window system broke: the display reported kQuit once, shows
  // nothing any more, and the process should end with a failure once the session's end
  // has run.
  virtual bool ConnectionLost() const = 0;
};

// The display chosen at start (W16_DISPLAY); nullptr when none is available, and then
// DisplayError() says why.
DisplayBackend* Display();
std::string DisplayError();

}  // namespace w16
