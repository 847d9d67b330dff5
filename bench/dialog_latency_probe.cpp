// How long a dialog takes to show and to be wholly drawn, seen by the X server's events:
// sends one key or click through XTest, then waits for the first new top-level window of
// the program that maps with the title asked for, and for its drawing to stop (no damage
// for QUIET milliseconds).
//
// Usage: dialog_latency_probe PID TITLE INPUT [QUIET-MS [TIMEOUT-MS]]
//   INPUT is key:KEYS (keysyms joined by '+', modifiers first: "alt+o", "space") or
//   click:X,Y (button 1 at that place of the screen).
// Prints "shown MS drawn MS" (milliseconds since the input, to the window's map and to its
// last damage). Exits 1 when no such window mapped, or its drawing did not stop, in time.
// QUIET is 200 ms by default, less than a caret's blink; TIMEOUT 10,000 ms.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}  // windows come and go as we look

long PidOf(Display* display, Window window) {
  static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_CARDINAL && count == 1 && data)
    pid = long(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

std::string TitleOf(Display* display, Window window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display, window, &name) && name) title = name;
  if (name) XFree(name);
  return title;
}

// The input: keys pressed in order and released in reverse, or one click.
struct Input {
  std::vector<KeyCode> keys;
  int x = -1, y = -1;
};

bool ParseInput(Display* display, const std::string& text, Input& input) {
  if (text.rfind("click:", 0) == 0) {
    return std::sscanf(text.c_str() + 6, "%d,%d", &input.x, &input.y) == 2;
  }
  if (text.rfind("key:", 0) != 0) return false;
  std::istringstream names(text.substr(4));
  std::string name;
  while (std::getline(names, name, '+')) {
    if (name == "alt") name = "Alt_L";
    if (name == "ctrl") name = "Control_L";
    if (name == "shift") name = "Shift_L";
    const KeySym keysym = XStringToKeysym(name.c_str());
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (code == 0) return false;
    input.keys.push_back(code);
  }
  return !input.keys.empty();
}

// Sends the input; returns the moment its last press left for the server.
Clock::time_point Send(Display* display, const Input& input) {
  if (input.keys.empty()) {
    XTestFakeMotionEvent(display, -1, input.x, input.y, CurrentTime);
    XSync(display, False);
    const Clock::time_point sent = Clock::now();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    return sent;
  }
  for (std::size_t i = 0; i + 1 < input.keys.size(); ++i)
    XTestFakeKeyEvent(display, input.keys[i], True, CurrentTime);
  XSync(display, False);
  const Clock::time_point sent = Clock::now();
  XTestFakeKeyEvent(display, input.keys.back(), True, CurrentTime);
  for (std::size_t i = input.keys.size(); i-- > 0;)
    XTestFakeKeyEvent(display, input.keys[i], False, CurrentTime);
  XFlush(display);
  return sent;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: %s PID TITLE key:KEYS|click:X,Y [QUIET-MS [TIMEOUT-MS]]\n",
                 argv[0]);
    return 2;
  }
  const long pid = std::atol(argv[1]);
  const std::string title = argv[2];
  const double quietMs = argc > 4 ? std::atof(argv[4]) : 200;
  const double timeoutMs = argc > 5 ? std::atof(argv[5]) : 10000;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  int damageEvent = 0, damageError = 0, event = 0, error = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
      !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "the X server lacks DAMAGE or XTEST\n");
    return 2;
  }
  XDamageQueryVersion(display, &major, &minor);
  Input input;
  if (!ParseInput(display, argv[3], input)) {
    std::fprintf(stderr, "cannot read the input %s\n", argv[3]);
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  // Every window made after the input is watched from its creation, before it can be
  // drawn; which one is the dialog shows only when it maps.
  std::map<Window, Damage> watched;
  const auto watch = [&](Window window) {
    if (watched.count(window)) return;
    XSelectInput(display, window, StructureNotifyMask);
    watched[window] = XDamageCreate(display, window, XDamageReportRawRectangles);
  };
  const Clock::time_point sent = Send(display, input);
  Window dialog = 0;
  Clock::time_point shown{}, drawn{};
  bool drawnOnce = false;
  std::map<Window, Clock::time_point> lastDamage;
  const Clock::time_point deadline = sent + std::chrono::milliseconds(long(timeoutMs));
  for (;;) {
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      const Clock::time_point now = Clock::now();
      if (e.type == CreateNotify) {
        watch(e.xcreatewindow.window);
      } else if (e.type == MapNotify && !dialog) {
        const Window window = e.xmap.window;
        if (PidOf(display, window) == pid && TitleOf(display, window) == title) {
          dialog = window;
          shown = now;
          watch(window);
          if (lastDamage.count(window)) drawn = lastDamage[window], drawnOnce = true;
        }
      } else if (e.type == damageEvent + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(e);
        lastDamage[damage.drawable] = now;
        if (damage.drawable == dialog) drawn = now, drawnOnce = true;
      }
    }
    const Clock::time_point now = Clock::now();
    if (dialog && drawnOnce && MsBetween(drawn, now) >= quietMs) break;
    if (now >= deadline) {
      if (dialog)
        std::fprintf(stderr, "the dialog was still drawing\n");
      else
        std::fprintf(stderr, "no dialog \"%s\" showed\n", title.c_str());
      return 1;
    }
    const double wait = std::min(MsBetween(now, deadline),
                                 dialog && drawnOnce ? quietMs - MsBetween(drawn, now) : 1e9);
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, int(wait) + 1);
  }
  std::printf("shown %.1f drawn %.1f\n", MsBetween(sent, shown), MsBetween(sent, drawn));
  for (const auto& [window, damage] : watched) XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
