// The X11 display on a real X server (run by run_under_xvfb.sh), judged through a second
// connection as another program would see it.
#include <gtest/gtest.h>
#include <w16/windows.h>
// After gtest, which has a type of the name Xlib takes for a macro.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <w16/surface.h>
#include "display/x11/X11Display.h"
#include "gdi/Icons.h"
#include "pixels/Geometry.h"

using namespace w16;

namespace {

struct Geometry {
  int x, y, width, height;
  bool operator==(const Geometry&) const = default;
};

std::vector<long> LongsOf(::Display* display, ::Window window, const char* name, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type,
                         &actual, &format, &count, &after, &data) == Success &&
      format == 32 && data) {
    const auto* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

std::string OutputOf(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> buffer;
    while (fgets(buffer.data(), int(buffer.size()), pipe)) output += buffer.data();
    pclose(pipe);
  }
  return output;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lines of numbers with a few characters beyond ASCII, larger than a request may carry.
std::string LargeText(std::size_t bytes) {
  std::string text;
  for (int line = 0; text.size() < bytes; ++line)
    text += "line " + std::to_string(line) + " caf\xC3\xA9\n";
  return text;
}

// Another program owning the clipboard that announces a large text and then fails to
// deliver it: it sends no piece at all, pieces without end, or a small piece at a time,
// each just before the reader would give up waiting. It refuses every other target and
// counts the requests for STRING.
class FaultyOwner {
 public:
  enum class Pieces { kNone, kEndless, kTrickle };

  explicit FaultyOwner(Pieces pieces) : pieces_(pieces), thread_([this] { Run(); }) {
    while (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~FaultyOwner() {
    stop_ = true;
    thread_.join();
  }

  int StringRequests() const { return stringRequests_; }

 private:
  void Run() {
    ::Display* display = XOpenDisplay(nullptr);
    const ::Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), window, CurrentTime);
    XSync(display, False);
    ready_ = true;
    const std::string piece(pieces_ == Pieces::kTrickle ? 16 : 1 << 20, 'x');
    ::Window requestor = None;
    Atom property = None;
    using Clock = std::chrono::steady_clock;
    bool pieceDue = false;
    Clock::time_point nextPiece{};
    auto send = [&] {
      XChangeProperty(display, requestor, property, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(piece.data()), int(piece.size()));
    };
    while (!stop_) {
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
          const XSelectionRequestEvent& request = event.xselectionrequest;
          if (request.target == XA_STRING) ++stringRequests_;
          XEvent reply{};
          reply.xselection = XSelectionEvent{
              SelectionNotify, 0,    True,        display, request.requestor, request.selection,
              request.target,  None, request.time};
          if (request.target == utf8) {  // other targets are refused
            requestor = request.requestor;
            property = reply.xselection.property = request.property;
            XSelectInput(display, requestor, PropertyChangeMask);
            const long size = 1L << 30;
            XChangeProperty(display, requestor, property, XInternAtom(display, "INCR", False), 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
          }
          XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        } else if (event.type == PropertyNotify && pieces_ != Pieces::kNone &&
                   event.xproperty.window == requestor && event.xproperty.atom == property &&
                   event.xproperty.state == PropertyDelete) {
          if (pieces_ == Pieces::kEndless) send();
          if (pieces_ == Pieces::kTrickle) {
            pieceDue = true;
            nextPiece = Clock::now() + std::chrono::milliseconds(700);
          }
        }
      }
      if (pieceDue && Clock::now() >= nextPiece) {
        send();
        pieceDue = false;
      }
      XFlush(display);
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, 20);
    }
    XCloseDisplay(display);
  }

  Pieces pieces_;
  std::atomic<bool> ready_ = false;
  std::atomic<bool> stop_ = false;
  std::atomic<int> stringRequests_ = 0;
  std::thread thread_;
};

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class X11DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    display_ = X11Display::Open(&error);
    ASSERT_TRUE(display_) << error;
    peer_ = XOpenDisplay(nullptr);
    ASSERT_TRUE(peer_);
  }

  void TearDown() override {
    display_.reset();
    if (peer_) XCloseDisplay(peer_);
  }

  // A native window with a surface of its size in one colour.
  HWND Make(const RECT& rect, NativeRole role = NativeRole::kMain, uint32_t colour = 0xFF000000u,
            HWND owner = 0) {
    const HWND hwnd = HWND(++lastHwnd_);
    surfaces_.push_back(
        std::make_unique<Surface>(rect.right - rect.left, rect.bottom - rect.top, colour));
    display_->CreateNative(hwnd, surfaces_.back().get(), rect, role, owner);
    return hwnd;
  }

  // Lets the display take what the server sent for a while; true when an event of the kind
  // came, which is then in *event.
  bool Pump(DisplayEvent::Kind kind, DisplayEvent* event, int milliseconds = 2000) {
    const DWORD until = display_->Now() + DWORD(milliseconds);
    while (display_->Now() < until) {
      if (display_->WaitEvent(event, int(until - display_->Now())) && event->kind == kind)
        return true;
    }
    return false;
  }

  void Settle() {
    DisplayEvent ignored;
    Pump(DisplayEvent::Kind::kWake, &ignored, 150);
    XSync(peer_, False);
  }

  Geometry GeometryOf(HWND hwnd) {
    ::Window child = None;
    int x = 0, y = 0;
    XTranslateCoordinates(peer_, display_->XWindowOf(hwnd), DefaultRootWindow(peer_), 0, 0, &x, &y,
                          &child);
    XWindowAttributes attributes;
    XGetWindowAttributes(peer_, display_->XWindowOf(hwnd), &attributes);
    return Geometry{x, y, attributes.width, attributes.height};
  }

  std::vector<::Window> RootChildren() {
    ::Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(peer_, DefaultRootWindow(peer_), &root, &parent, &children, &count);
    std::vector<::Window> result(children, children + count);
    if (children) XFree(children);
    return result;
  }

  std::unique_ptr<X11Display> display_;
  ::Display* peer_ = nullptr;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  unsigned lastHwnd_ = 0x100;
};

TEST_F(X11DisplayTest, WindowsShowAtTheirRectangleAsTheirKind) {
  const HWND main = Make(RECT{100, 120, 300, 220});
  const HWND dialog = Make(RECT{400, 120, 500, 220}, NativeRole::kDialog, 0xFF000000u, main);
  const HWND menu = Make(RECT{40, 500, 160, 560}, NativeRole::kMenu);
  const HWND tool = Make(RECT{600, 120, 644, 175}, NativeRole::kTool);
  for (HWND hwnd : {main, dialog, menu, tool}) display_->ShowNative(hwnd, true);
  Settle();
  EXPECT_EQ(GeometryOf(main), (Geometry{100, 120, 200, 100}));
  EXPECT_EQ(GeometryOf(menu), (Geometry{40, 500, 120, 60}));

  const Atom skipTaskbar = XInternAtom(peer_, "_NET_WM_STATE_SKIP_TASKBAR", False);
  const Atom skipPager = XInternAtom(peer_, "_NET_WM_STATE_SKIP_PAGER", False);
  const struct {
    HWND hwnd;
    const char* type;
    bool overrideRedirect;
    bool takesDrops;
    std::vector<long> state;
    ::Window transientFor;
  } cases[] = {{main, "_NET_WM_WINDOW_TYPE_NORMAL", false, true, {}, None},
               {dialog, "_NET_WM_WINDOW_TYPE_DIALOG", false, true, {}, display_->XWindowOf(main)},
               {menu, "_NET_WM_WINDOW_TYPE_POPUP_MENU", true, false, {}, None},
               {tool,
                "_NET_WM_WINDOW_TYPE_UTILITY",
                false,
                true,
                {long(skipTaskbar), long(skipPager)},
                None}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const ::Window window = display_->XWindowOf(c.hwnd);
    EXPECT_EQ(LongsOf(peer_, window, "_NET_WM_WINDOW_TYPE", XA_ATOM),
              std::vector<long>{long(XInternAtom(peer_, c.type, False))});
    if (!c.overrideRedirect) {
      EXPECT_EQ(LongsOf(peer_, window, "_NET_WM_STATE", XA_ATOM), c.state);
    }
    ::Window transientFor = None;
    if (!XGetTransientForHint(peer_, window, &transientFor)) transientFor = None;
    EXPECT_EQ(transientFor, c.transientFor);
    XWindowAttributes attributes;
    XGetWindowAttributes(peer_, window, &attributes);
    EXPECT_EQ(attributes.override_redirect != 0, c.overrideRedirect);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(LongsOf(peer_, window, "_NET_WM_PID", XA_CARDINAL),
              std::vector<long>{long(getpid())});
    const std::vector<long> motif = LongsOf(peer_, window, "_MOTIF_WM_HINTS", AnyPropertyType);
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[0] & 2, 2);  // decorations given ...
    EXPECT_EQ(motif[2], 0);      // ... and none
    EXPECT_EQ(LongsOf(peer_, window, "XdndAware", XA_ATOM).size(), c.takesDrops ? 1u : 0u);
  }

  display_->MoveNative(main, RECT{150, 160, 230, 200});
  display_->ShowNative(dialog, false);
  Settle();
  EXPECT_EQ(GeometryOf(main), (Geometry{150, 160, 80, 40}));
  XWindowAttributes attributes;
  XGetWindowAttributes(peer_, display_->XWindowOf(dialog), &attributes);
  EXPECT_EQ(attributes.map_state, IsUnmapped);
}

// A window manager frames a window and moves the frame: it tells the window where it is with a
// synthetic event in root coordinates; a real event under the frame is in the frame's
// coordinates. Either way w16 hears of the window's place on the screen, and never of its
// own moves.
TEST_F(X11DisplayTest, MovesMadeOutsideAreReportedUnderAFrame) {
  const HWND hwnd = Make(RECT{100, 120, 300, 220});
  display_->ShowNative(hwnd, true);
  Settle();
  const ::Window window = display_->XWindowOf(hwnd), root = DefaultRootWindow(peer_);
  DisplayEvent event;
  display_->MoveNative(hwnd, RECT{110, 130, 310, 230});
  EXPECT_FALSE(Pump(DisplayEvent::Kind::kMoved, &event, 300));

  const ::Window frame = XCreateSimpleWindow(peer_, root, 300, 200, 220, 130, 0, 0, 0);
  XMapWindow(peer_, frame);
  XReparentWindow(peer_, window, frame, 4, 16);
  XMoveWindow(peer_, frame, 500, 300);
  XSync(peer_, False);
  XEvent told{};
  told.xconfigure = XConfigureEvent{
      ConfigureNotify, 0, True, peer_, window, window, 504, 316, 200, 100, 0, None, False};
  XSendEvent(peer_, window, False, StructureNotifyMask, &told);
  XFlush(peer_);
  ASSERT_TRUE(Pump(DisplayEvent::Kind::kMoved, &event));
  EXPECT_EQ(event.window, hwnd);
  EXPECT_TRUE(SameRect(event.rect, RECT{504, 316, 704, 416}));

  const struct {
    const char* what;
    int x, y, width, height;
    RECT expected;
  } changes[] = {{"a move inside the frame", 10, 20, 200, 100, RECT{510, 320, 710, 420}},
                 {"a resize by the manager", 10, 20, 150, 90, RECT{510, 320, 660, 410}}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    XMoveResizeWindow(peer_, window, change.x, change.y, unsigned(change.width),
                      unsigned(change.height));
    XFlush(peer_);
    ASSERT_TRUE(Pump(DisplayEvent::Kind::kMoved, &event));
    EXPECT_EQ(event.window, hwnd);
    EXPECT_TRUE(SameRect(event.rect, change.expected));
  }
}

// The keyboard as the server moves it: to one of the windows, to another program, and back
// through WM_TAKE_FOCUS, where the window takes it itself.
TEST_F(X11DisplayTest, FocusChangesAreReportedAsTheServerHasThem) {
  const HWND first = Make(RECT{100, 120, 300, 220});
  const HWND second = Make(RECT{400, 120, 600, 220});
  for (HWND hwnd : {first, second}) display_->ShowNative(hwnd, true);
  const ::Window root = DefaultRootWindow(peer_);
  const ::Window other = XCreateSimpleWindow(peer_, root, 700, 500, 50, 50, 0, 0, 0);
  XMapWindow(peer_, other);
  Settle();
  DisplayEvent event;

  XSetInputFocus(peer_, display_->XWindowOf(first), RevertToParent, CurrentTime);
  XFlush(peer_);
  ASSERT_TRUE(Pump(DisplayEvent::Kind::kFocus, &event));
  EXPECT_EQ(event.window, first);

  XSetInputFocus(peer_, other, RevertToParent, CurrentTime);
  XFlush(peer_);
  ASSERT_TRUE(Pump(DisplayEvent::Kind::kFocus, &event));
  EXPECT_EQ(event.window, HWND(0));

  XEvent take{};
  take.xclient.type = ClientMessage;
  take.xclient.window = display_->XWindowOf(second);
  take.xclient.message_type = XInternAtom(peer_, "WM_PROTOCOLS", False);
  take.xclient.format = 32;
  take.xclient.data.l[0] = long(XInternAtom(peer_, "WM_TAKE_FOCUS", False));
  take.xclient.data.l[1] = CurrentTime;
  XSendEvent(peer_, take.xclient.window, False, NoEventMask, &take);
  XFlush(peer_);
  ASSERT_TRUE(Pump(DisplayEvent::Kind::kFocus, &event));
  EXPECT_EQ(event.window, second);
  ::Window focus = None;
  int revert = 0;
  XGetInputFocus(peer_, &focus, &revert);
  EXPECT_EQ(focus, display_->XWindowOf(second));
}

// The screen is every monitor RandR lists: one beyond the root's right edge widens it.
TEST_F(X11DisplayTest, TheScreenIsTheUnionOfTheMonitors) {
  const ::Window root = DefaultRootWindow(peer_);
  const int width = DisplayWidth(peer_, DefaultScreen(peer_));
  const int height = DisplayHeight(peer_, DefaultScreen(peer_));
  const auto edges = [](const RECT& r) {
    return std::array<int, 4>{int(r.left), int(r.top), int(r.right), int(r.bottom)};
  };
  EXPECT_EQ(edges(display_->ScreenRect()), (std::array<int, 4>{0, 0, width, height}));

  XRRMonitorInfo* extra = XRRAllocateMonitor(peer_, 0);
  ASSERT_TRUE(extra);
  extra->name = XInternAtom(peer_, "W16-TEST-EXTRA", False);
  extra->x = width;
  extra->y = 40;
  extra->width = 320;
  extra->height = 200;
  extra->mwidth = 80;
  extra->mheight = 50;
  XRRSetMonitor(peer_, root, extra);
  XSync(peer_, False);
  display_.reset();
  std::string error;
  display_ = X11Display::Open(&error);
  ASSERT_TRUE(display_) << error;
  EXPECT_EQ(edges(display_->ScreenRect()), (std::array<int, 4>{0, 0, width + 320, height}));
  XRRDeleteMonitor(peer_, root, extra->name);
  XSync(peer_, False);
  XRRFreeMonitors(extra);
}

// Monitors unplugged shrink the root window: the display reports the new screen, once, and
// again when they come back.
TEST_F(X11DisplayTest, AScreenThatChangesSizeIsReported) {
  const int width = DisplayWidth(peer_, DefaultScreen(peer_));
  const int height = DisplayHeight(peer_, DefaultScreen(peer_));
  Settle();  // the display has told the server what it listens for
  DisplayEvent event;
  OutputOf("xrandr --fb 800x600 2>&1");
  ASSERT_TRUE(Pump(DisplayEvent::Kind::kScreen, &event));
  EXPECT_TRUE(SameRect(event.rect, RECT{0, 0, 800, 600}));
  EXPECT_TRUE(SameRect(display_->ScreenRect(), RECT{0, 0, 800, 600}));
  EXPECT_FALSE(Pump(DisplayEvent::Kind::kScreen, &event, 300));

  OutputOf("xrandr --fb " + std::to_string(width) + "x" + std::to_string(height) +
           " 2>&1; xrandr --output screen --mode " + std::to_string(width) + "x" +
           std::to_string(height) + " 2>&1");
  ASSERT_TRUE(Pump(DisplayEvent::Kind::kScreen, &event));
  EXPECT_TRUE(SameRect(event.rect, RECT{0, 0, width, height}));
}

TEST_F(X11DisplayTest, PresentedPixelsReachTheScreen) {
  const HWND hwnd = Make(RECT{10, 10, 60, 40}, NativeRole::kMain, 0xFFDC0000u);
  display_->ShowNative(hwnd, true);
  Settle();  // the first frame comes with the window's first exposure
  auto pixelAt = [&](int x, int y) {
    XImage* image = XGetImage(peer_, display_->XWindowOf(hwnd), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  };
  EXPECT_EQ(pixelAt(5, 5), 0xDC0000u);
  // Only the dirty rectangle is sent: the pixel outside it keeps the old colour.
  Surface& pixels = *surfaces_.back();
  pixels.SetPixel(1, 1, 0xFF00C800u);
  pixels.SetPixel(30, 20, 0xFF00C800u);
  display_->Present(hwnd, RECT{0, 0, 2, 2});
  Settle();
  EXPECT_EQ(pixelAt(1, 1), 0x00C800u);
  EXPECT_EQ(pixelAt(30, 20), 0xDC0000u);
}

TEST_F(X11DisplayTest, StackingFollowsW16AndTopmostAsksTheWindowManager) {
  const HWND a = Make(RECT{0, 0, 50, 50}), b = Make(RECT{20, 20, 70, 70}),
             c = Make(RECT{40, 40, 90, 90});
  display_->SetStacking({a, b, c}, 1);  // a topmost, before it shows
  for (HWND hwnd : {c, b, a}) display_->ShowNative(hwnd, true);
  display_->SetStacking({a, c, b}, 1);
  Settle();
  std::vector<::Window> ours;
  for (::Window window : RootChildren())
    for (HWND hwnd : {a, b, c})
      if (display_->XWindowOf(hwnd) == window) ours.push_back(window);
  EXPECT_EQ(ours, (std::vector<::Window>{display_->XWindowOf(b), display_->XWindowOf(c),
                                         display_->XWindowOf(a)}));
  EXPECT_EQ(LongsOf(peer_, display_->XWindowOf(a), "_NET_WM_STATE", XA_ATOM),
            std::vector<long>{long(XInternAtom(peer_, "_NET_WM_STATE_ABOVE", False))});
  EXPECT_TRUE(LongsOf(peer_, display_->XWindowOf(b), "_NET_WM_STATE", XA_ATOM).empty());
}

TEST_F(X11DisplayTest, CaptureGetsThePointerEverywhereUntilReleased) {
  const HWND hwnd = Make(RECT{100, 100, 200, 200});
  const HWND other = Make(RECT{300, 100, 400, 200});
  display_->ShowNative(hwnd, true);
  display_->ShowNative(other, true);
  Settle();
  display_->SetCapture(true);
  Settle();
  EXPECT_EQ(XGrabPointer(peer_, DefaultRootWindow(peer_), False, ButtonPressMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime),
            AlreadyGrabbed);
  for (const POINT to : {POINT{700, 600}, POINT{350, 150}}) {  // outside, then over another of ours
    XWarpPointer(peer_, None, DefaultRootWindow(peer_), 0, 0, 0, 0, to.x, to.y);
    XFlush(peer_);
    DisplayEvent event;
    ASSERT_TRUE(Pump(DisplayEvent::Kind::kMouseMove, &event));
    EXPECT_EQ(event.point.x, to.x);
    EXPECT_EQ(event.point.y, to.y);
    EXPECT_EQ(display_->CursorPos().x, to.x);
  }
  display_->SetCapture(false);
  Settle();
  EXPECT_EQ(XGrabPointer(peer_, DefaultRootWindow(peer_), False, ButtonPressMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime),
            GrabSuccess);
  XUngrabPointer(peer_, CurrentTime);
  XSync(peer_, False);
}

TEST_F(X11DisplayTest, ColourCursorsAreMadeOncePerImage) {
  const HWND hwnd = Make(RECT{100, 100, 200, 200});
  display_->ShowNative(hwnd, true);
  std::array<uint32_t, kIconSize * kIconSize> pixels;
  pixels.fill(0x80FF0000u);
  const HCURSOR cursor = CreateCursorFromArgb(pixels.data(), POINT{3, 4});
  ASSERT_NE(cursor, 0u);
  const std::size_t before = RootChildren().size();
  display_->SetCursor(cursor);
  display_->SetCapture(true);
  display_->SetCursor(0);  // hidden
  display_->SetCursor(cursor);
  display_->SetCapture(false);
  Settle();
  EXPECT_EQ(RootChildren().size(), before);
  DestroyCursor(cursor);
}

TEST_F(X11DisplayTest, TheWindowManagersCloseAsksTheWindowButNeverAMenu) {
  const HWND hwnd = Make(RECT{10, 10, 60, 60});
  const HWND menu = Make(RECT{70, 10, 120, 60}, NativeRole::kMenu);
  display_->ShowNative(hwnd, true);
  display_->ShowNative(menu, true);
  Settle();
  auto askToClose = [&](HWND target) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = display_->XWindowOf(target);
    close.xclient.message_type = XInternAtom(peer_, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(peer_, "WM_DELETE_WINDOW", False));
    XSendEvent(peer_, close.xclient.window, False, NoEventMask, &close);
    XFlush(peer_);
  };
  askToClose(menu);
  DisplayEvent event;
  EXPECT_FALSE(Pump(DisplayEvent::Kind::kClose, &event, 300));
  askToClose(hwnd);
  ASSERT_TRUE(Pump(DisplayEvent::Kind::kClose, &event));
  EXPECT_EQ(event.window, hwnd);
}

TEST_F(X11DisplayTest, FilesDroppedByAnotherProgramArriveWithTheirPoint) {
  const HWND hwnd = Make(RECT{100, 100, 300, 300});
  display_->ShowNative(hwnd, true);
  Settle();
  const std::string command =
      std::string(TEST_HELPER_DIR "/e2e_xdnd_drop ") + std::to_string(display_->XWindowOf(hwnd)) +
      " 150 170 'file:///tmp/My%20Notes.txt' 'http://example.org/x' file:///usr/bin/xterm";
  std::thread dropper([&] { EXPECT_EQ(std::system(command.c_str()), 0); });
  DisplayEvent event;
  const bool dropped = Pump(DisplayEvent::Kind::kDropFiles, &event, 5000);
  Settle();  // the source waits for the finish message
  dropper.join();
  ASSERT_TRUE(dropped);
  EXPECT_EQ(event.window, hwnd);
  EXPECT_EQ(event.point.x, 150);
  EXPECT_EQ(event.point.y, 170);
  EXPECT_EQ(event.files, (std::vector<std::string>{"/tmp/My Notes.txt", "/usr/bin/xterm"}));
}

// A list longer than one read of the property (4 MiB and more) arrives whole: no path cut
// in two becomes a file of its own.
TEST_F(X11DisplayTest, ALongDropListArrivesWhole) {
  const HWND hwnd = Make(RECT{100, 100, 300, 300});
  display_->ShowNative(hwnd, true);
  Settle();
  const std::string list = testing::TempDir() + "/w16-long-drop.txt";
  std::vector<std::string> expected;
  {
    std::ofstream out(list);
    for (int i = 0; out && i < 60000; ++i) {
      expected.push_back("/tmp/" + std::string(80, 'a' + i % 26) + std::to_string(i));
      out << "file://" << expected.back() << "\n";
    }
  }
  const std::string command = std::string(TEST_HELPER_DIR "/e2e_xdnd_drop ") +
                              std::to_string(display_->XWindowOf(hwnd)) + " 150 170 @" + list;
  std::thread dropper([&] { EXPECT_EQ(std::system(command.c_str()), 0); });
  DisplayEvent event;
  const bool dropped = Pump(DisplayEvent::Kind::kDropFiles, &event, 10000);
  Settle();
  dropper.join();
  std::remove(list.c_str());
  ASSERT_TRUE(dropped);
  ASSERT_EQ(event.files.size(), expected.size());
  EXPECT_EQ(event.files.back(), expected.back());
}

TEST_F(X11DisplayTest, SelectionsAreSharedWithOtherPrograms) {
  if (OutputOf("command -v xclip").empty()) GTEST_SKIP() << "xclip is missing";
  const struct {
    Selection selection;
    const char* name;
  } cases[] = {{Selection::kClipboard, "clipboard"}, {Selection::kPrimary, "primary"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    display_->SetSelectionText(c.selection, "caf\xC3\xA9 1");
    std::string read;
    std::atomic<bool> done = false;
    std::thread reader([&] {
      read = OutputOf(std::string("timeout 5 xclip -o -target UTF8_STRING -selection ") + c.name);
      done = true;
    });
    DisplayEvent event;
    for (int i = 0; i < 50 && !done; ++i)
      Pump(DisplayEvent::Kind::kWake, &event, 100);  // answers xclip meanwhile
    reader.join();
    EXPECT_EQ(read, "caf\xC3\xA9 1");
    // xclip stays in the background as the owner until another program takes the selection.
    OutputOf(std::string("printf 'from xclip' | xclip -i -selection ") + c.name +
             " >/dev/null 2>&1");
    // It takes the selection a moment after it went to the background.
    std::string taken;
    for (int i = 0; i < 50 && taken != "from xclip"; ++i) {
      taken = display_->SelectionText(c.selection);
      Pump(DisplayEvent::Kind::kWake, &event, 50);
    }
    EXPECT_EQ(taken, "from xclip");
  }
}

TEST_F(X11DisplayTest, LargeSelectionsGoInPiecesBothWays) {
  if (OutputOf("command -v xclip").empty()) GTEST_SKIP() << "xclip is missing";
  const std::string dir = testing::TempDir();
  const std::string offered = LargeText(std::size_t(3) << 19);
  display_->SetSelectionText(Selection::kClipboard, offered);
  std::atomic<bool> done = false;
  std::thread reader([&] {
    std::system(
        ("timeout 10 xclip -o -target UTF8_STRING -selection clipboard >" + dir + "/read.txt")
            .c_str());
    done = true;
  });
  DisplayEvent event;
  for (int i = 0; i < 200 && !done; ++i)
    Pump(DisplayEvent::Kind::kWake, &event, 50);  // feeds the pieces
  reader.join();
  EXPECT_TRUE(ReadFile(dir + "/read.txt") == offered)
      << ReadFile(dir + "/read.txt").size() << " bytes read";

  display_->SetSelectionText(Selection::kClipboard, "");
  const std::string pasted = LargeText(std::size_t(5) << 19);
  std::ofstream(dir + "/paste.txt", std::ios::binary) << pasted;
  OutputOf("xclip -i -selection clipboard " + dir + "/paste.txt >/dev/null 2>&1");
  std::string taken;
  for (int i = 0; i < 50 && taken.empty(); ++i) {
    taken = display_->SelectionText(Selection::kClipboard);
    Pump(DisplayEvent::Kind::kWake, &event, 50);
  }
  EXPECT_TRUE(taken == pasted) << taken.size() << " bytes taken";
}

// A paste has one time limit: after an owner let it run out delivering UTF8_STRING, the
// older STRING is not asked for (which would start the wait anew).
TEST_F(X11DisplayTest, AnOwnerThatFailsToDeliverALargeTextGivesNoText) {
  using Pieces = FaultyOwner::Pieces;
  for (const Pieces pieces : {Pieces::kNone, Pieces::kEndless, Pieces::kTrickle}) {
    SCOPED_TRACE(int(pieces));
    FaultyOwner owner(pieces);
    EXPECT_EQ(display_->SelectionText(Selection::kClipboard), "");
    EXPECT_EQ(owner.StringRequests(), 0);
  }
}

// What the window manager reads as a window's title, both in UTF-8: WM_NAME (Latin-1 or
// compound text) and _NET_WM_NAME.
std::pair<std::string, std::string> TitlesOf(::Display* display, ::Window window) {
  std::pair<std::string, std::string> titles;
  XTextProperty name{};
  char** list = nullptr;
  int count = 0;
  if (XGetWMName(display, window, &name) &&
      Xutf8TextPropertyToTextList(display, &name, &list, &count) >= Success && count > 0)
    titles.first = list[0];
  if (list) XFreeStringList(list);
  if (name.value) XFree(name.value);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                         False, XInternAtom(display, "UTF8_STRING", False), &type, &format, &items,
                         &after, &data) == Success &&
      data)
    titles.second.assign(reinterpret_cast<const char*>(data), items);
  if (data) XFree(data);
  return titles;
}

TEST_F(X11DisplayTest, SetWindowTextRetitlesAShownWindowInEveryScript) {
  auto* shown = dynamic_cast<X11Display*>(w16::Display());
  ASSERT_TRUE(shown);
  setenv("LC_CTYPE", "C.UTF-8", 1);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "TitledWindow";
  RegisterClass(&windowClass);
  const HWND hwnd = CreateWindow("TitledWindow", "First", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                 200, 100, 0, 0, 0, nullptr);
  ASSERT_TRUE(hwnd);
  const std::pair<const char*, const char*> cases[] = {
      {"Caf\xC3\xA9 2", "Caf\xC3\xA9 2"},
      {"\xD0\x94\xD0\xBE\xD0\xBA", "\xD0\x94\xD0\xBE\xD0\xBA"},  // compound text in WM_NAME
      {"\xE6\xA1\x8C\xE9\x9D\xA2", "\xE6\xA1\x8C\xE9\x9D\xA2"},
      {"Men\xFC", "Men\xC3\xBC"},  // a byte that is no UTF-8: its Windows-1252 letter
  };
  for (const auto& [title, shownTitle] : cases) {
    SCOPED_TRACE(title);
    SetWindowText(hwnd, title);
    XSync(peer_, False);
    EXPECT_EQ(TitlesOf(peer_, shown->XWindowOf(hwnd)),
              std::make_pair(std::string(shownTitle), std::string(shownTitle)));
  }
  DestroyWindow(hwnd);
  std::setlocale(LC_CTYPE, "C");
  unsetenv("LC_CTYPE");
}

// The spare key the keyboard gets for a keysym it lacks, as a user's layout would have it.
void MapSpareKey(::Display* display, KeySym keysym) {
  int first = 0, last = 0, perKey = 0;
  XDisplayKeycodes(display, &first, &last);
  KeySym* map = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perKey);
  for (int code = last; code >= first; --code) {
    const KeySym* syms = map + (code - first) * perKey;
    if (std::all_of(syms, syms + perKey, [](KeySym sym) { return sym == NoSymbol; })) {
      XChangeKeyboardMapping(display, code, 1, &keysym, 1);
      break;
    }
  }
  XFree(map);
  XSync(display, False);
}

TEST_F(X11DisplayTest, TheInputMethodOpensAtTheFirstTextFocusAndComposesWhatIsTyped) {
  if (OutputOf("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is missing";
  MapSpareKey(peer_, XStringToKeysym("dead_acute"));
  MapSpareKey(peer_, XStringToKeysym("Cyrillic_zhe"));
  unsetenv("LC_ALL");
  setenv("LC_CTYPE", "C.UTF-8", 1);
  // No method named, and one named that is not running: both compose with Xlib's own.
  for (const char* modifiers : {"", "@im=absent"}) {
    SCOPED_TRACE(modifiers);
    setenv("XMODIFIERS", modifiers, 1);
    std::string error;
    display_.reset();
    display_ = X11Display::Open(&error);
    ASSERT_TRUE(display_) << error;
    const HWND hwnd = Make(RECT{100, 100, 300, 200});
    display_->ActivateNative(hwnd);
    display_->ShowNative(hwnd, true);
    Settle();
    EXPECT_FALSE(display_->InputMethodOpen()) << "opened before a text field wanted it";
    display_->SetTextInput(hwnd, true);
    ASSERT_TRUE(display_->InputMethodOpen());
    OutputOf("xdotool key dead_acute e a Cyrillic_zhe 2>&1");
    std::string typed;
    DisplayEvent event;
    while (Pump(DisplayEvent::Kind::kKeyDown, &event, 500)) typed += event.text;
    EXPECT_EQ(typed,
              "\xC3\xA9"
              "a\xD0\xB6");
  }
  unsetenv("XMODIFIERS");
}

TEST_F(X11DisplayTest, AWakeFromAnotherThreadEndsAWait) {
  std::thread waker([&] { display_->Wake(); });
  DisplayEvent event;
  EXPECT_TRUE(display_->WaitEvent(&event, -1));
  EXPECT_EQ(event.kind, DisplayEvent::Kind::kWake);
  waker.join();
}

TEST_F(X11DisplayTest, AThousandWindowsLeaveNoWindowsOrMemoryBehind) {
  const std::size_t windowsBefore = RootChildren().size();
  auto cycle = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const HWND hwnd =
          Make(RECT{10, 10, 110, 60}, i % 3 == 0 ? NativeRole::kMenu : NativeRole::kMain);
      display_->ShowNative(hwnd, true);
      display_->Present(hwnd, RECT{0, 0, 100, 50});
      display_->DestroyNative(hwnd);
      surfaces_.clear();
      DisplayEvent ignored;
      while (display_->WaitEvent(&ignored, 0)) {
      }
    }
  };
  cycle(100);  // the first windows grow Xlib's buffers and caches once
  [[maybe_unused]] const long residentBefore = ResidentKb();
  cycle(1000);
  Settle();
  EXPECT_EQ(RootChildren().size(), windowsBefore);
#ifndef __SANITIZE_ADDRESS__
  // Under AddressSanitizer freed blocks stay in quarantine and resident memory grows by
  // design; LeakSanitizer checks for leaks there instead.
  EXPECT_LT(ResidentKb() - residentBefore, 512);
#endif
}

}  // namespace
