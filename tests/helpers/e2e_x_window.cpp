// A plain X client for the end-to-end tests: one top-level window that says which process
// owns it (_NET_WM_PID), as desktop programs do. It ends when closed or after SECONDS.
// Usage: e2e_x_window [SECONDS]   (default 60)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "e2e_x_window: no display\n");
    return 2;
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 300, 300, 200, 100,
                                            0, 0, WhitePixel(display, DefaultScreen(display)));
  char name[] = "e2e_x_window";
  XClassHint hint{name, name};
  XSetClassHint(display, window, &hint);
  XStoreName(display, window, name);
  const long pid = getpid();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XMapWindow(display, window);
  XFlush(display);

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == deleteWindow) {
        XCloseDisplay(display);
        return 0;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, int(left.count()));
  }
  XCloseDisplay(display);
  return 0;
}
