/*
 * Talks to the X server directly, over the connection that SDL already holds for one of its
 * windows. The window calls first get that connection from HandleOf and do nothing, or return
 * false, when there is none. Focus and the search for other programs' windows both depend on
 * whether a window manager runs, which is asked afresh each time. Requests that may well fail run
 * inside Tolerating, which silences their errors; other errors go to the handler set by
 * SurviveErrors.
 */
#include "display/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <cstdio>
#include <vector>

namespace w16 {

namespace {

// A null display means that there is no usable X window; callers test that field alone.
struct XHandle {
  ::Display* display = nullptr;
  ::Window window = 0;
};

XHandle HandleOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version before filling in the rest, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return XHandle{info.info.x11.display, info.info.x11.window};
}

int IgnoreError(::Display*, XErrorEvent*) {
  return 0;
}

int LogError(::Display* display, XErrorEvent* error) {
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, int(sizeof text));
  std::fprintf(stderr, "w16: X request %d failed and was ignored: %s\n", int(error->request_code),
               text);
  return 0;
}

// Runs a request whose failure (the window not yet viewable, say) must not end the process,
// as Xlib's default error handler would.
template <typename Request>
void Tolerating(::Display* display, Request request) {
  // X errors arrive asynchronously. This first sync delivers those of earlier requests to the
  // previous handler; the second one waits for the errors of this request while IgnoreError is
  // still installed.
  XSync(display, False);
  auto previous = XSetErrorHandler(IgnoreError);
  request();
  XSync(display, False);
  XSetErrorHandler(previous);
}

// A running window manager keeps a property on the root that names one window of its own; a
// missing property or one of another type counts as no manager.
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

// A property of 32-bit items; empty when the window lacks it or has gone.
std::vector<unsigned long> CardinalsOf(::Display* display, ::Window window, Atom property,
                                       Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  // The length is in 32-bit units, so at most 4096 items are read and a longer list is cut off
  // there.
  if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format,
                         &count, &after, &data) == Success &&
      actualType == type && format == 32 && data) {
    // Xlib hands out format 32 items as longs, 8 bytes each on 64-bit Linux, so reading them as
    // 32-bit integers would split every item in two.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

// The programs' top-level windows: the window manager's list of the windows it manages,
// or without one the shown children of the root.
std::vector<::Window> ClientWindows(::Display* display) {
  const ::Window root = DefaultRootWindow(display);
  std::vector<::Window> clients;
  if (WindowManagerRuns(display)) {
    for (unsigned long id :
         CardinalsOf(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW))
      clients.push_back(::Window(id));
    return clients;
  }
  ::Window rootReturn = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return clients;
  // The attributes call fails for a window that has gone since the query, which skips it.
  // Override-redirect windows, such as menus and tooltips, are left out too.
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && !attributes.override_redirect)
      clients.push_back(children[i]);
  }
  if (children) XFree(children);
  return clients;
}

}  // namespace

void SdlX11::SurviveErrors() {
  // The handler applies to the whole process, not to one connection.
  XSetErrorHandler(LogError);
}

bool SdlX11::PointerInputOf(const SDL_SysWMmsg* message, XPointerInput* input) {
  if (!message || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message->msg.x11.event;
  switch (event.type) {
    // Root coordinates are desktop coordinates, independent of where the window under the pointer
    // is.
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
  // Xlib buffers requests; the flush sends this one now instead of at some later call.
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
  // False when the pointer is on another X screen than this root.
  return XQueryPointer(handle.display, DefaultRootWindow(handle.display), &root, &child, x, y,
                       &windowX, &windowY, &buttons);
}

void SdlX11::Activate(SDL_Window* window) {
  XHandle x = HandleOf(window);
  if (!x.display) return;
  // With no manager to ask, the focus is set directly. The server rejects that for a window that
  // isn't viewable yet, hence Tolerating.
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
  // Sent to the root with these masks, the message reaches the window manager, which decides
  // whether to grant the request.
  XSendEvent(x.display, DefaultRootWindow(x.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x.display);
}

bool SdlX11::IconifyWindowOf(SDL_Window* ours, pid_t pid) {
  XHandle x = HandleOf(ours);
  if (!x.display) return false;
  bool found = false;
  // Windows of other programs may go away at any moment: their errors are expected.
  Tolerating(x.display, [&] {
    const Atom pidAtom = XInternAtom(x.display, "_NET_WM_PID", False);
    for (::Window client : ClientWindows(x.display)) {
      const std::vector<unsigned long> owner = CardinalsOf(x.display, client, pidAtom, XA_CARDINAL);
      // A window without the property gives an empty list and is passed over.
      if (owner.size() != 1 || pid_t(owner[0]) != pid) continue;
      XIconifyWindow(x.display, client, DefaultScreen(x.display));
      found = true;
      // Leaves only the lambda, after the first match, so Tolerating still syncs and restores the
      // handler.
      return;
    }
  });
  return found;
}

}  // namespace w16
