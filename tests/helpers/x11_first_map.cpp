// Waits for a program's first window to show, by the X server's own events (no polling):
// for the tests that need the window up, and for the start-up benchmark.
// Usage: x11_first_map --pid PID TIMEOUT-MS
//        x11_first_map --run TIMEOUT-MS PROGRAM [ARG...]
// --pid waits for a shown window whose _NET_WM_PID is PID (one shown already counts).
// --run starts the program and waits for its first shown window: one with its process id,
// or, for a program that sets none, the first new one with a WM_CLASS (a window manager's
// frames have none). It leaves the program running and prints
// "mapped MILLISECONDS-SINCE-START CPU-MILLISECONDS-OF-THE-PROGRAM PID".
// Exits 1 when no window showed in time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long PidOf(Display* display, Window window, Atom pidAtom) {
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

bool HasClass(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return false;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return true;
}

// The process's processor time so far, in milliseconds.
long CpuMsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(')');
  if (end == std::string::npos) return -1;
  std::vector<std::string> fields;
  std::size_t at = end + 2;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    fields.push_back(text.substr(at, space - at));
    if (space == std::string::npos) break;
    at = space + 1;
  }
  if (fields.size() < 13) return -1;  // fields[11], [12]: utime and stime (14th, 15th of the file)
  return (std::atol(fields[11].c_str()) + std::atol(fields[12].c_str())) * 1000 /
         sysconf(_SC_CLK_TCK);
}

int g_errors = 0;
int IgnoreErrors(Display*, XErrorEvent*) {
  ++g_errors;
  return 0;
}

struct Watch {
  Display* display;
  Atom pidAtom;
  pid_t pid;
  bool anyNew;  // a program that sets no process id: its first new window with a class

  bool Matches(Window window) {
    const long owner = PidOf(display, window, pidAtom);
    if (owner == pid) return true;
    return anyNew && owner == 0 && HasClass(display, window);
  }

  // Follows a window's own mapping, wherever a window manager puts it.
  bool Follow(Window window) {
    XSelectInput(display, window, StructureNotifyMask);
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable && Matches(window);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const bool run = argc >= 4 && std::strcmp(argv[1], "--run") == 0;
  const bool byPid = argc == 4 && std::strcmp(argv[1], "--pid") == 0;
  if (!run && !byPid) {
    std::fprintf(stderr, "usage: %s --pid PID TIMEOUT-MS | --run TIMEOUT-MS PROGRAM [ARG...]\n",
                 argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  XSetErrorHandler(IgnoreErrors);  // windows come and go while we look at them
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  Watch watch{display, XInternAtom(display, "_NET_WM_PID", False), 0, run};
  const long timeoutMs = std::atol(argv[run ? 2 : 3]);
  bool shown = false;
  XSync(display, False);
  const Clock::time_point started = Clock::now();
  if (run) {
    watch.pid = fork();
    if (watch.pid == 0) {
      dup2(STDERR_FILENO,
           STDOUT_FILENO);  // our output is the one line; the program's goes to stderr
      execvp(argv[3], argv + 3);
      _exit(127);
    }
  } else {
    watch.pid = pid_t(std::atol(argv[2]));
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && !shown; ++i) {
        shown = watch.Follow(children[i]);
        Window* inner = nullptr;
        unsigned int innerCount = 0;
        if (!shown && XQueryTree(display, children[i], &rootReturn, &parent, &inner, &innerCount))
          for (unsigned int j = 0; j < innerCount && !shown; ++j) shown = watch.Follow(inner[j]);
        if (inner) XFree(inner);
      }
    }
    if (children) XFree(children);
  }
  const Clock::time_point deadline = started + std::chrono::milliseconds(timeoutMs);
  while (!shown) {
    while (!shown && XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify)
        shown = watch.Follow(event.xcreatewindow.window);
      else if (event.type == ReparentNotify)
        shown = watch.Follow(event.xreparent.window);
      else if (event.type == MapNotify)
        shown = watch.Matches(event.xmap.window);
    }
    if (shown) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, int(left));
  }
  const long elapsedMs = long(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count() / 1000);
  if (shown && run)
    std::printf("mapped %ld %ld %d\n", elapsedMs, CpuMsOf(watch.pid), int(watch.pid));
  XCloseDisplay(display);
  return shown ? 0 : 1;
}
