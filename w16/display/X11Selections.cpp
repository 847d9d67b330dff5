#include "display/X11Selections.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>

namespace w16 {

std::string Latin1OfUtf8(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + std::size_t(length) > text.size()) length = int(text.size() - i);
    if (lead < 0x80) {
      out += char(lead);
    } else if (length == 2 && lead <= 0xC3) {
      out += char(((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
    } else {
      out += '?';
    }
    i += std::size_t(length);
  }
  return out;
}

std::string Utf8OfLatin1(const std::string& text) {
  std::string out;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += char(0xC0 | (byte >> 6));
      out += char(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

X11Selections::~X11Selections() {
  if (helper_) XDestroyWindow(display_, helper_);
}

std::string& X11Selections::OwnText(Atom selection) { return selection == XA_PRIMARY ? primary_ : clipboard_; }

::Window X11Selections::Helper() {
  if (!helper_) {
    helper_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(display_, helper_, PropertyChangeMask);
  }
  return helper_;
}

void X11Selections::SetText(Atom selection, std::string text) {
  OwnText(selection) = std::move(text);
  const bool offer = !OwnText(selection).empty();
  XSetSelectionOwner(display_, selection, offer ? Helper() : None, CurrentTime);
  XFlush(display_);
}

std::string X11Selections::Text(Atom selection) {
  const ::Window owner = XGetSelectionOwner(display_, selection);
  if (owner == None) return {};
  if (owner == helper_) return OwnText(selection);
  std::string text = Fetch(selection, atoms_.utf8String);
  if (text.empty()) text = Utf8OfLatin1(Fetch(selection, XA_STRING));
  return text;
}

// Waits for the answer to our conversion request, leaving every other event queued.
bool X11Selections::WaitForAnswer(XEvent* answer) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
  for (;;) {
    if (XCheckTypedWindowEvent(display_, helper_, SelectionNotify, answer)) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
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

// Large texts come in pieces (INCR); a launcher's fields never need them, so they read as
// no text.
std::string X11Selections::Fetch(Atom selection, Atom target) {
  XConvertSelection(display_, selection, target, atoms_.selectionData, Helper(), CurrentTime);
  XFlush(display_);
  XEvent answer;
  if (!WaitForAnswer(&answer) || answer.xselection.property == None) return {};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(display_, helper_, atoms_.selectionData, 0, 1L << 20, True, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      format == 8 && type != atoms_.incr && data)
    text.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return text;
}

bool X11Selections::Answer(const XSelectionRequestEvent& request, Atom target, Atom property) {
  const std::string& own = OwnText(request.selection);
  if (target == atoms_.targets) {
    const Atom offered[] = {atoms_.targets, atoms_.utf8String, atoms_.textPlainUtf8, atoms_.text, XA_STRING};
    XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), int(sizeof offered / sizeof offered[0]));
    return true;
  }
  std::string text;
  Atom type = target;
  if (target == atoms_.utf8String || target == atoms_.textPlainUtf8) {
    text = own;
  } else if (target == atoms_.text) {
    text = own;
    type = atoms_.utf8String;
  } else if (target == XA_STRING) {
    text = Latin1OfUtf8(own);
  } else {
    return false;
  }
  XChangeProperty(display_, request.requestor, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  return true;
}

bool X11Selections::OnSelectionRequest(const XSelectionRequestEvent& request) {
  if (!helper_ || request.owner != helper_) return false;
  // Old clients name no property: the target's name serves.
  const Atom property = request.property == None ? request.target : request.property;
  const bool answered = !OwnText(request.selection).empty() && Answer(request, request.target, property);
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
  OwnText(clear.selection).clear();
  return true;
}

}  // namespace w16
