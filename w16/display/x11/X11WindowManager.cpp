#include "display/x11/X11WindowManager.h"

#include <X11/Xatom.h>

#include <vector>

#include "display/x11/X11ErrorTrap.h"
#include "display/x11/X11Property.h"

namespace w16 {

namespace {

// A property of 32-bit items; empty when the window lacks it or has gone.
std::vector<unsigned long> CardinalsOf(::Display* display, ::Window window, Atom property,
                                       Atom type) {
  X11Property values((std::size_t(1) << 16) * sizeof(long));
  if (!X11Property::Read(display, window, property, false, &values)) return {};
  return values.Longs(type);
}

}  // namespace

bool X11WindowManager::Runs() const {
  return CardinalsOf(display_, DefaultRootWindow(display_), atoms_.netSupportingWmCheck, XA_WINDOW)
             .size() == 1;
}

void X11WindowManager::SendToRoot(::Window window, Atom type, long l0, long l1, long l2) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
}

void X11WindowManager::Activate(::Window window) const {
  if (!Runs()) {
    X11ErrorTrap trap(display_);  // the window may not be viewable yet
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    return;
  }
  SendToRoot(window, atoms_.netActiveWindow, 2, CurrentTime,
             0);  // 2: as the user asked, like a pager
}

void X11WindowManager::SetAbove(::Window window, bool above) const {
  SendToRoot(window, atoms_.netWmState, above ? 1 : 0, long(atoms_.netWmStateAbove), 0);
}

// The programs' top-level windows: the window manager's list of the windows it manages,
// or without one the shown children of the root.
bool X11WindowManager::IconifyWindowOf(pid_t pid) const {
  X11ErrorTrap trap(display_);  // windows of other programs may go away at any moment
  std::vector<::Window> clients;
  const ::Window root = DefaultRootWindow(display_);
  if (Runs()) {
    for (unsigned long id : CardinalsOf(display_, root, atoms_.netClientList, XA_WINDOW))
      clients.push_back(id);
  } else {
    ::Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, root, &rootReturn, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) &&
            attributes.map_state == IsViewable && !attributes.override_redirect)
          clients.push_back(children[i]);
      }
    }
    if (children) XFree(children);
  }
  for (::Window client : clients) {
    const std::vector<unsigned long> owner =
        CardinalsOf(display_, client, atoms_.netWmPid, XA_CARDINAL);
    if (owner.size() != 1 || pid_t(owner[0]) != pid) continue;
    XIconifyWindow(display_, client, DefaultScreen(display_));
    return true;
  }
  return false;
}

}  // namespace w16
