#include "display/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace w16 {

namespace {

struct XHandle {
  ::Display* display = nullptr;
  ::Window window = 0;
};

XHandle HandleOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return XHandle{info.info.x11.display, info.info.x11.window};
}

int IgnoreError(::Display*, XErrorEvent*) {
  return 0;
}

// Runs a request whose failure (the window not yet viewable, say) must not end the process,
// as Xlib's default error handler would.
template <typename Request>
void Tolerating(::Display* display, Request request) {
  XSync(display, False);
  auto previous = XSetErrorHandler(IgnoreError);
  request();
  XSync(display, False);
  XSetErrorHandler(previous);
}

bool WindowManagerRuns(::Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
}

}  // namespace

bool SdlX11::PointerInputOf(const SDL_SysWMmsg* message, XPointerInput* input) {
  if (!message || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message->msg.x11.event;
  switch (event.type) {
    case MotionNotify:
      *input =
          XPointerInput{XPointerInput::Kind::kMove, event.xmotion.x_root, event.xmotion.y_root, 0};
      return true;
    case ButtonPress:
    case ButtonRelease:
      *input = XPointerInput{
          event.type == ButtonPress ? XPointerInput::Kind::kPress : XPointerInput::Kind::kRelease,
          event.xbutton.x_root, event.xbutton.y_root, int(event.xbutton.button)};
      return true;
    default:
      return false;
  }
}

void SdlX11::Raise(SDL_Window* window) {
  XHandle x = HandleOf(window);
  if (!x.display) return;
  XRaiseWindow(x.display, x.window);
  XFlush(x.display);
}

void SdlX11::Move(SDL_Window* window, int left, int top) {
  XHandle x = HandleOf(window);
  if (!x.display) return;
  XMoveWindow(x.display, x.window, left, top);
  XFlush(x.display);
}

bool SdlX11::Pointer(SDL_Window* window, int* x, int* y) {
  XHandle handle = HandleOf(window);
  if (!handle.display) return false;
  ::Window root = 0, child = 0;
  int windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  return XQueryPointer(handle.display, DefaultRootWindow(handle.display), &root, &child, x, y,
                       &windowX, &windowY, &buttons);
}

void SdlX11::Activate(SDL_Window* window) {
  XHandle x = HandleOf(window);
  if (!x.display) return;
  if (!WindowManagerRuns(x.display)) {
    Tolerating(x.display,
               [&] { XSetInputFocus(x.display, x.window, RevertToParent, CurrentTime); });
    return;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x.window;
  event.xclient.message_type = XInternAtom(x.display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // the request comes from the user, like a pager's
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x.display, DefaultRootWindow(x.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x.display);
}

}  // namespace w16
