// Driving and watching w16 without a screen: what tests and tools use. With
// W16_DISPLAY=headless the top-level windows are composited on a virtual screen (W16_SCREEN,
// 1024x768 by default), input is injected as a user would give it, and timers may run on a
// virtual clock.
//
// Time: a program run without a screen lives in real time. Tests and tools switch to the
// virtual clock (UseVirtualClock), which moves only when they or the waits below move it.
//
// Waiting: a wait that finds no event first asks the idle handler, if one is set, to inject
// something (this is how a test drives a modal loop step by step). A wait with a time limit
// (a timer is pending, or PeekMessage's short wait) then sleeps until an event or the limit;
// on the virtual clock it returns at once and moves the clock on by the limit, so timers
// fire without real sleeping. A wait without a limit blocks for real until another thread
// injects an event, using no processor time; but when an idle handler is set and has
// nothing to inject, the test would wait forever, and the process stops saying so.
#pragma once

#include <w16/hooks.h>
#include <w16/surface.h>
#include <w16/types.h>
#include <w16/unixpaths.h>
#include <w16/user.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class HeadlessScreen {
 public:
  // Input, as the user would give it; safe to call from any thread. Buttons are VK_LBUTTON,
  // VK_RBUTTON or VK_MBUTTON. A key down types text (UTF-8), as the keyboard or the input
  // method gave it.
  virtual void MoveMouse(int x, int y) = 0;
  virtual void PressButton(int button = VK_LBUTTON) = 0;
  virtual void ReleaseButton(int button = VK_LBUTTON) = 0;
  virtual void Click(int x, int y, int button = VK_LBUTTON) = 0;  // move there, press, release
  virtual void TurnWheel(int x, int y, int notches) = 0;          // away from the user positive
  virtual void KeyDown(int virtualKey, std::string_view text = {}) = 0;
  virtual void KeyUp(int virtualKey) = 0;
  virtual void TypeKey(int virtualKey, std::string_view text = {}) = 0;  // down and up
  virtual void DropFiles(POINT at, std::vector<std::string> files) = 0;
  virtual void Quit() = 0;                    // as the desktop session's end
  virtual void CloseWindow(HWND window) = 0;  // as a window manager's close button
  // As a window manager, or the user through it, moving or sizing a top-level window.
  virtual void MoveFromOutside(HWND window, const RECT& screenRect) = 0;
  // As the window manager giving the keyboard to a top-level window, or to another program
  // for 0 (the user clicking another program's window, say).
  virtual void FocusFromOutside(HWND window) = 0;
  // As monitors plugged in or out: the screen is now width x height.
  virtual void ChangeScreen(int width, int height) = 0;

  virtual void UseVirtualClock() = 0;
  virtual void AdvanceClock(DWORD milliseconds) = 0;
  // Called when a wait finds no event; returns whether it injected one.
  virtual void SetIdleHandler(std::function<bool()> handler) = 0;

  // What the user would see.
  virtual RECT ScreenRect() const = 0;
  virtual Surface Screenshot() const = 0;
  virtual Surface WindowShot(HWND window) const = 0;  // the window, children included
  virtual bool IsShown(HWND window) const = 0;
  virtual RECT NativeRect(HWND window) const = 0;
  virtual const std::vector<HWND>& Stacking() const = 0;  // top-level windows, top first
  virtual std::size_t TopmostCount() const = 0;
  virtual HWND ActiveNative() const = 0;
  virtual std::string NativeTitle(HWND window) const = 0;  // as a taskbar would show it
  virtual HWND TextInputNative() const = 0;  // the window whose text field takes typing, or 0
  virtual HCURSOR Cursor() const = 0;
  // The shown cursor's picture, and the point of it that the pointer's position names.
  virtual Surface CursorPicture() const = 0;
  virtual POINT CursorHotSpot() const = 0;
  virtual POINT CursorPos() const = 0;
  virtual bool Captured() const = 0;
  virtual int Presents() const = 0;
  // How often the message loop waited for an event: a loop that polls shows up here.
  virtual long Waits() const = 0;

  // The desktop's clipboard text, as cut, copy and paste in text fields use it.
  virtual std::string ClipboardText() const = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

 protected:
  ~HeadlessScreen() = default;
};

// The headless screen when it is the display in use, else nullptr.
HeadlessScreen* Headless();

// The session ends once in a process (ExitWindows, the desktop's end): after that USER
// ignores another end. A test that ended it begins a new session here for the next test.
void BeginNewSession();

// Program Manager's DDE server, which W16Main provides to a program: a test that runs a
// program's WinMain itself asks for it here.
void ServeProgramManager();

}  // namespace w16
