// The desktop's input method (dead keys, compose sequences, or a server for other
// scripts), opened only when a text field first takes the keyboard: a program that never
// shows one never pays for it. Each window with a text field gets a context of its own,
// focused while the field has the keyboard. Without a method, keys are looked up plainly.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>

namespace w16 {

class X11InputMethod {
 public:
  explicit X11InputMethod(::Display* display) : display_(display) {}
  ~X11InputMethod();
  X11InputMethod(const X11InputMethod&) = delete;
  X11InputMethod& operator=(const X11InputMethod&) = delete;

  // A text field of the window took the keyboard: the first time opens the method, and
  // the window gets its context, listening to eventMask and to what the method needs.
  void Focus(::Window window, long eventMask);
  // The field gave the keyboard up.
  void Unfocus(::Window window);
  // The window is about to be destroyed.
  void Forget(::Window window);
  // The connection is lost: nothing is freed through it any more.
  void Abandon();

  // Gives the event to the method, which may take it (a dead key, say); true when it did.
  bool Filter(XEvent& event);
  // What a key press in the window typed (UTF-8) and its keysym, through the window's
  // context; false when the window has none.
  bool Lookup(XKeyEvent& key, std::string* text, KeySym* keysym);

  bool Opened() const { return method_ != nullptr; }

 private:
  void Open();
  XIC ContextOf(::Window window, long eventMask);
  static void OnMethodGone(XIM method, XPointer self, XPointer unused);

  ::Display* display_;
  XIM method_ = nullptr;
  bool tried_ = false;
  std::map<::Window, XIC> contexts_;
};

}  // namespace w16
