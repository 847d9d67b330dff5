#include "display/x11/X11Dnd.h"

#include <X11/Xatom.h>

#include "display/x11/UriList.h"
#include "display/x11/X11Property.h"

namespace w16 {

namespace {

// The most a drop's list may hold, and its type list: a longer one is refused whole, never
// cut (a cut list ends in part of a path).
constexpr std::size_t kMostListBytes = std::size_t(16) << 20;
constexpr std::size_t kMostTypeListBytes = std::size_t(64) << 10;

}  // namespace

void X11Dnd::MakeAware(::Window window) const {
  const long version = kVersion;
  XChangeProperty(display_, window, atoms_.xdndAware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
}

void X11Dnd::Send(::Window to, Atom type, long l1, long l2, long l3, long l4) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = to;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(drag_.target);
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display_, to, False, NoEventMask, &event);
  XFlush(display_);
}

// Up to three types come in the message; more are in the source's XdndTypeList.
bool X11Dnd::OffersUris(const XClientMessageEvent& enter) const {
  if (!(enter.data.l[1] & 1)) {
    for (int i = 2; i < 5; ++i)
      if (Atom(enter.data.l[i]) == atoms_.uriList) return true;
    return false;
  }
  X11Property types(kMostTypeListBytes);
  if (!X11Property::Read(display_, Window(enter.data.l[0]), atoms_.xdndTypeList, false, &types))
    return false;
  for (unsigned long type : types.Longs(XA_ATOM))
    if (Atom(type) == atoms_.uriList) return true;
  return false;
}

bool X11Dnd::OnClientMessage(const XClientMessageEvent& message) {
  if (message.message_type == atoms_.xdndEnter) {
    const long version = (message.data.l[1] >> 24) & 0xFF;
    drag_ = Drag{Window(message.data.l[0]),
                 message.window,
                 version,
                 version >= 3 && version <= kVersion && OffersUris(message),
                 {}};
  } else if (message.message_type == atoms_.xdndPosition) {
    OnPosition(message);
  } else if (message.message_type == atoms_.xdndLeave) {
    drag_ = Drag{};
  } else if (message.message_type == atoms_.xdndDrop) {
    OnDrop(message);
  } else {
    return false;
  }
  return true;
}

// Every position is answered, so that the source never waits; an empty rectangle asks for
// the next move too.
void X11Dnd::OnPosition(const XClientMessageEvent& message) {
  if (Window(message.data.l[0]) != drag_.source) return;
  drag_.target = message.window;
  drag_.point = POINT{int((message.data.l[2] >> 16) & 0xFFFF), int(message.data.l[2] & 0xFFFF)};
  Send(drag_.source, atoms_.xdndStatus, drag_.offersUris ? 1 : 0, 0, 0,
       drag_.offersUris ? long(atoms_.xdndActionCopy) : long(None));
}

void X11Dnd::OnDrop(const XClientMessageEvent& message) {
  if (Window(message.data.l[0]) != drag_.source) return;
  drag_.target = message.window;
  if (!drag_.offersUris) {
    Finish(false);
    return;
  }
  XConvertSelection(display_, atoms_.xdndSelection, atoms_.uriList, atoms_.selectionData,
                    drag_.target, Time(message.data.l[2]));
  XFlush(display_);
}

void X11Dnd::Finish(bool accepted) {
  Send(drag_.source, atoms_.xdndFinished, accepted ? 1 : 0,
       accepted ? long(atoms_.xdndActionCopy) : long(None), 0, 0);
  drag_ = Drag{};
}

bool X11Dnd::OnSelectionNotify(const XSelectionEvent& notify, ::Window* target,
                               std::vector<std::string>* files, POINT* point) {
  if (notify.selection != atoms_.xdndSelection || !drag_.source || notify.requestor != drag_.target)
    return false;
  std::string list;
  X11Property answer(kMostListBytes);
  if (notify.property != None &&
      X11Property::Read(display_, notify.requestor, notify.property, true, &answer) &&
      answer.Format() == 8)
    list = answer.Bytes();
  *target = drag_.target;
  *point = drag_.point;
  *files = LocalPathsOfUriList(list);
  Finish(!list.empty());
  return !files->empty();
}

}  // namespace w16
