#include "display/x11/X11Selections.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "display/x11/X11Property.h"
#include "kernel/Utf8.h"

namespace w16 {

std::string Latin1OfUtf8(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    out += c.code < 0x100 ? char(c.code) : '?';
    at += c.length;
  }
  return out;
}

std::string Utf8OfLatin1(const std::string& text) {
  std::string out;
  for (char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

X11Selections::~X11Selections() {
  if (helper_) XDestroyWindow(display_, helper_);
}

std::shared_ptr<const std::string>& X11Selections::OwnText(Atom selection) {
  return selection == XA_PRIMARY ? primary_ : clipboard_;
}

::Window X11Selections::Helper() {
  if (!helper_) {
    helper_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(display_, helper_, PropertyChangeMask);
  }
  return helper_;
}

void X11Selections::SetText(Atom selection, std::string text) {
  const bool offer = !text.empty();
  OwnText(selection) = offer ? std::make_shared<const std::string>(std::move(text)) : nullptr;
  XSetSelectionOwner(display_, selection, offer ? Helper() : None, CurrentTime);
  XFlush(display_);
}

std::string X11Selections::Text(Atom selection) {
  const ::Window owner = XGetSelectionOwner(display_, selection);
  if (owner == None) return {};
  if (owner == helper_) return OwnText(selection) ? *OwnText(selection) : std::string();
  // One time limit for the whole paste. The older STRING is asked for only when the owner
  // refuses UTF8_STRING: one that failed to deliver it would fail again.
  const Deadline end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kTransferTimeoutMs);
  const std::optional<std::string> text = Fetch(selection, atoms_.utf8String, end);
  if (text) return *text;
  return Utf8OfLatin1(Fetch(selection, XA_STRING, end).value_or(std::string()));
}

// Waits for an event of the type on the helper window, leaving every other event queued.
bool X11Selections::WaitFor(int type, Deadline deadline, XEvent* event) {
  for (;;) {
    if (XCheckTypedWindowEvent(display_, helper_, type, event)) return true;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    if (poll(&fd, 1, int(left.count())) < 0) return false;
    if (fd.revents & (POLLERR | POLLHUP)) {
      XNoOp(display_);  // lets Xlib notice the lost connection
      XSync(display_, False);
      return false;
    }
    XEventsQueued(display_, QueuedAfterReading);
  }
}

// Reads the whole of the helper's property and deletes it; false when it holds more than
// a read may take. A property that does not exist reads as the type None.
bool X11Selections::TakeProperty(Atom* type, int* format, std::string* data) {
  X11Property property(kMaxTextBytes);
  const bool whole = X11Property::Read(display_, helper_, atoms_.selectionData, true, &property);
  XFlush(display_);
  *type = property.Type();
  *format = property.Format();
  *data = property.Bytes();
  return whole;
}

// The time a wait for one answer may take: a second, or what is left of the paste's time.
X11Selections::Deadline X11Selections::AnswerDue(Deadline end) {
  return std::min(end,
                  std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs));
}

std::optional<std::string> X11Selections::Fetch(Atom selection, Atom target, Deadline end) {
  XConvertSelection(display_, selection, target, atoms_.selectionData, Helper(), CurrentTime);
  XFlush(display_);
  XEvent answer;
  if (!WaitFor(SelectionNotify, AnswerDue(end), &answer)) return std::string();
  if (answer.xselection.property == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  std::string text;
  if (!TakeProperty(&type, &format, &text)) return std::string();
  // The announcement of a large text is deleted by now, which asks for the first piece.
  if (type == atoms_.incr) return FetchPieces(end);
  return format == 8 ? text : std::string();
}

// The pieces of a large text, each written to the property once the one before was
// deleted, until an empty one. The notice that the announcement was written, or deleted,
// may still be queued: a property that is not there is no piece.
std::string X11Selections::FetchPieces(Deadline end) {
  std::string text;
  Deadline due = AnswerDue(end);
  for (;;) {
    XEvent notify;
    if (!WaitFor(PropertyNotify, due, &notify)) return {};
    if (notify.xproperty.atom != atoms_.selectionData || notify.xproperty.state != PropertyNewValue)
      continue;
    Atom type = None;
    int format = 0;
    std::string piece;
    if (!TakeProperty(&type, &format, &piece)) return {};
    if (type == None) continue;
    if (format != 8) return {};
    if (piece.empty()) return text;
    if (text.size() + piece.size() > kMaxTextBytes) return {};
    text += piece;
    due = AnswerDue(end);
  }
}

bool X11Selections::Answer(const XSelectionRequestEvent& request, Atom target, Atom property) {
  const std::shared_ptr<const std::string>& own = OwnText(request.selection);
  if (target == atoms_.targets) {
    const Atom offered[] = {atoms_.targets, atoms_.utf8String, atoms_.textPlainUtf8, atoms_.text,
                            XA_STRING};
    XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered),
                    int(sizeof offered / sizeof offered[0]));
    return true;
  }
  std::shared_ptr<const std::string> text;
  Atom type = target;
  if (target == atoms_.utf8String || target == atoms_.textPlainUtf8 || target == atoms_.text) {
    // Other programs get valid UTF-8: bytes that are none as their Windows-1252 letters.
    text = IsValidUtf8(*own) ? own : std::make_shared<const std::string>(Utf8OfWindows1252(*own));
    if (target == atoms_.text) type = atoms_.utf8String;
  } else if (target == XA_STRING) {
    text = std::make_shared<const std::string>(Latin1OfUtf8(*own));
  } else {
    return false;
  }
  if (text->size() > sender_.PieceSize()) {
    sender_.Start(request.requestor, property, type, std::move(text));
    return true;
  }
  XChangeProperty(display_, request.requestor, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text->data()), int(text->size()));
  return true;
}

bool X11Selections::OnSelectionRequest(const XSelectionRequestEvent& request) {
  if (!helper_ || request.owner != helper_) return false;
  // Old clients name no property: the target's name serves.
  const Atom property = request.property == None ? request.target : request.property;
  const bool answered = OwnText(request.selection) && Answer(request, request.target, property);
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = answered ? property : None;
  XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
  XFlush(display_);
  return true;
}

bool X11Selections::OnSelectionClear(const XSelectionClearEvent& clear) {
  if (!helper_ || clear.window != helper_) return false;
  OwnText(clear.selection).reset();
  return true;
}

}  // namespace w16
