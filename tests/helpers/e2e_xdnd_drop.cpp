// Drops a uri-list on an X window the way a file manager does (XDND, version 5), for the
// end-to-end tests: xdotool cannot drag between programs.
// Usage: e2e_xdnd_drop WINDOW-ID X Y URI...   (X Y: the drop point on the screen)
// An argument @FILE stands for the lines of FILE, each a URI (for lists too long for a
// command line).
// Exits 0 when the target accepted the drop and said it was finished.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Atoms {
  Atom aware, enter, position, status, drop, finished, selection, actionCopy, uriList;
};

Atoms InternAtoms(Display* display) {
  auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
  return Atoms{atom("XdndAware"),     atom("XdndEnter"),      atom("XdndPosition"),
               atom("XdndStatus"),    atom("XdndDrop"),       atom("XdndFinished"),
               atom("XdndSelection"), atom("XdndActionCopy"), atom("text/uri-list")};
}

void SendClientMessage(Display* display, Window target, Atom type, long l0, long l1, long l2,
                       long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// The next event, waiting at most five seconds.
bool NextEvent(Display* display, XEvent* event) {
  while (!XPending(display)) {
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    if (poll(&fd, 1, 5000) <= 0) return false;
  }
  XNextEvent(display, event);
  return true;
}

void AnswerSelectionRequest(Display* display, const XSelectionRequestEvent& request,
                            const Atoms& atoms, const std::string& uris) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  if (request.target == atoms.uriList) {
    XChangeProperty(display, request.requestor, request.property, atoms.uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uris.data()), int(uris.size()));
    reply.xselection.property = request.property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s WINDOW-ID X Y URI...\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  const Window target = Window(std::strtoul(argv[1], nullptr, 0));
  const long x = std::atol(argv[2]), y = std::atol(argv[3]);
  std::string uris;
  for (int i = 4; i < argc; ++i) {
    if (argv[i][0] != '@') {
      uris += std::string(argv[i]) + "\r\n";
      continue;
    }
    std::ifstream lines(argv[i] + 1);
    for (std::string line; std::getline(lines, line);) uris += line + "\r\n";
  }

  const Atoms atoms = InternAtoms(display);
  const Window source =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, atoms.selection, source, CurrentTime);

  SendClientMessage(display, target, atoms.enter, long(source), 5L << 24, long(atoms.uriList), 0,
                    0);
  SendClientMessage(display, target, atoms.position, long(source), 0, (x << 16) | y, CurrentTime,
                    long(atoms.actionCopy));
  bool accepted = false, dropped = false;
  XEvent event;
  while (NextEvent(display, &event)) {
    if (event.type == SelectionRequest) {
      AnswerSelectionRequest(display, event.xselectionrequest, atoms, uris);
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.status &&
               !dropped) {
      accepted = event.xclient.data.l[1] & 1;
      if (!accepted) break;
      SendClientMessage(display, target, atoms.drop, long(source), 0, CurrentTime, 0, 0);
      dropped = true;
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
      XCloseDisplay(display);
      return 0;
    }
  }
  std::fprintf(stderr, "e2e_xdnd_drop: the drop was %s\n", accepted ? "not finished" : "refused");
  XCloseDisplay(display);
  return 1;
}
