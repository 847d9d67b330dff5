#include "display/x11/X11Display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <w16/user.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <w16/hooks.h>
#include "display/DisplayScale.h"
#include "display/x11/X11ErrorTrap.h"
#include "display/x11/X11Keys.h"
#include "display/x11/X11Monitors.h"
#include "kernel/Utf8.h"
#include "pixels/Geometry.h"

namespace w16 {

namespace {

constexpr long kWindowEvents = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                               ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                               StructureNotifyMask | FocusChangeMask;
constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// The union of the monitors as XRandR knows them, the root window's size without it; in
// logical pixels.
RECT ScreenOf(::Display* display, int rootWidth, int rootHeight, int scale) {
  RECT screen{};
  for (const X11Monitor& m : X11Monitors(display))
    screen = Union(screen, RECT{m.x, m.y, m.x + m.width, m.y + m.height});
  if (Empty(screen)) screen = RECT{0, 0, rootWidth, rootHeight};
  return RECT{screen.left / scale, screen.top / scale, screen.right / scale, screen.bottom / scale};
}

int ButtonOf(unsigned int xButton) {
  switch (xButton) {
    case Button1:
      return VK_LBUTTON;
    case Button2:
      return VK_MBUTTON;
    case Button3:
      return VK_RBUTTON;
    default:
      return 0;
  }
}

bool IsKeypadKeysym(KeySym keysym) {
  return keysym >= XK_KP_Space && keysym <= XK_KP_Equal;
}

// The one display whose lost connection the handlers report.
X11Display* lostReporter = nullptr;

}  // namespace

std::unique_ptr<X11Display> X11Display::Open(std::string* error) {
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    *error = !name || !*name ? "no display: set DISPLAY or W16_DISPLAY=headless"
                             : std::string("cannot open the display \"") + name +
                                   "\"; W16_DISPLAY=headless runs without one";
    return nullptr;
  }
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    *error = "cannot make the display's wake pipe";
    XCloseDisplay(display);
    return nullptr;
  }
  LogXErrors();
  const int scale = ChooseScale(XftDpiOf(XResourceManagerString(display)), std::getenv("GDK_SCALE"),
                                ConfiguredScale());
  std::unique_ptr<X11Display> opened(new X11Display(display, scale, pipeEnds[0], pipeEnds[1]));
  lostReporter = opened.get();
  XSetIOErrorHandler(OnIoError);
  XSetIOErrorExitHandler(display, OnIoErrorExit, opened.get());
  SetProgramStartedHook(
      [shown = opened.get()](pid_t pid, UINT cmdShow) { shown->OnProgramStarted(pid, cmdShow); });
  return opened;
}

X11Display::X11Display(::Display* display, int scale, int wakeRead, int wakeWrite)
    : connection_(display),
      display_(display),
      scale_(scale),
      screen_(ScreenOf(display, DisplayWidth(display, DefaultScreen(display)),
                       DisplayHeight(display, DefaultScreen(display)), scale)),
      sessionKey_(DisplayString(display)),
      atoms_(X11Atoms::Intern(display)),
      windowManager_(display, atoms_),
      cursors_(display, scale),
      dnd_(display, atoms_),
      selections_(display, atoms_),
      inputMethod_(display),
      settings_(display),
      wakeRead_(wakeRead),
      wakeWrite_(wakeWrite) {
  XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask);
}

// After a lost connection nothing of X is freed: every call would fail again.
X11Display::~X11Display() {
  SetProgramStartedHook({});
  if (lostReporter == this) lostReporter = nullptr;
  close(wakeRead_);
  close(wakeWrite_);
  if (lost_) {
    inputMethod_.Abandon();
    [[maybe_unused]] ::Display* abandoned = connection_.release();
    return;
  }
  for (auto& [hwnd, native] : natives_) {
    inputMethod_.Forget(native.window);
    native.presenter.reset();
    XDestroyWindow(display_, native.window);
  }
  natives_.clear();
}

int X11Display::OnIoError(::Display*) {
  static bool told = false;
  if (!told) std::fprintf(stderr, "w16: the connection to the X server is lost\n");
  told = true;
  return 0;
}

// Xlib ends the process after this unless it returns: returning makes the failed call
// return, and the display makes no call after it.
void X11Display::OnIoErrorExit(::Display*, void* self) {
  if (self == lostReporter) static_cast<X11Display*>(self)->lost_ = true;
}

X11Display::Native* X11Display::Find(HWND window) {
  auto it = natives_.find(window);
  return it == natives_.end() ? nullptr : &it->second;
}

HWND X11Display::FindByXWindow(::Window window) const {
  for (const auto& [hwnd, native] : natives_)
    if (native.window == window) return hwnd;
  return 0;
}

::Window X11Display::XWindowOf(HWND window) const {
  auto it = natives_.find(window);
  return it == natives_.end() ? None : it->second.window;
}

void X11Display::SetSizeHints(::Window window, const RECT& rect) {
  XSizeHints hints{};
  // The program places and sizes its windows itself: the place is the window's own, not
  // that of a frame around it, and the size is fixed, so that tiling managers float it.
  hints.flags = USPosition | USSize | PMinSize | PMaxSize | PWinGravity;
  hints.win_gravity = StaticGravity;
  hints.x = rect.left;
  hints.y = rect.top;
  hints.width = hints.min_width = hints.max_width = std::max(1, Width(rect));
  hints.height = hints.min_height = hints.max_height = std::max(1, Height(rect));
  XSetWMNormalHints(display_, window, &hints);
}

// What a window manager reads: the program (class and process), the protocols it speaks,
// the kind of window, and no frame of its own, since w16 draws the frame.
void X11Display::SetProperties(::Window window, const RECT& rect, NativeRole role, HWND owner) {
  XClassHint classHint{program_invocation_short_name, program_invocation_short_name};
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = True;
  wmHints.initial_state = NormalState;
  XSetWMProperties(display_, window, nullptr, nullptr, nullptr, 0, nullptr, &wmHints, &classHint);
  SetSizeHints(window, rect);
  const long pid = getpid();
  XChangeProperty(display_, window, atoms_.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  const Atom type = role == NativeRole::kMenu     ? atoms_.netWmWindowTypePopupMenu
                    : role == NativeRole::kDialog ? atoms_.netWmWindowTypeDialog
                    : role == NativeRole::kTool   ? atoms_.netWmWindowTypeUtility
                                                  : atoms_.netWmWindowTypeNormal;
  XChangeProperty(display_, window, atoms_.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  const long motifHints[5] = {2, 0, 0, 0, 0};  // the decorations are given: none
  XChangeProperty(display_, window, atoms_.motifWmHints, atoms_.motifWmHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motifHints), 5);
  Atom protocols[] = {atoms_.wmDeleteWindow, atoms_.netWmPing, atoms_.wmTakeFocus};
  XSetWMProtocols(display_, window, protocols, 3);
  if (const Native* ownerNative = Find(owner); ownerNative && role == NativeRole::kDialog)
    XSetTransientForHint(display_, window, ownerNative->window);
  if (role != NativeRole::kMenu) dnd_.MakeAware(window);
}

// Menus and drop-down lists are placed exactly and never given the keyboard, which stays
// with the window that opened them.
void X11Display::CreateNative(HWND window, const Surface* pixels, const RECT& screenRect,
                              NativeRole role, HWND owner) {
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;  // w16 paints every pixel: no flash of a background
  attributes.border_pixel = 0;
  attributes.event_mask =
      role == NativeRole::kMenu ? kWindowEvents & ~FocusChangeMask : kWindowEvents;
  attributes.override_redirect = role == NativeRole::kMenu;
  attributes.cursor = cursor_;
  const RECT device = DeviceRect(screenRect);
  const ::Window made = XCreateWindow(
      display_, DefaultRootWindow(display_), device.left, device.top,
      unsigned(std::max(1, Width(device))), unsigned(std::max(1, Height(device))), 0,
      CopyFromParent, InputOutput, CopyFromParent,
      CWBackPixmap | CWBorderPixel | CWEventMask | CWOverrideRedirect | CWCursor, &attributes);
  SetProperties(made, device, role, owner);
  Native& native = natives_[window];
  native = Native{};
  native.window = made;
  native.pixels = pixels;
  native.rect = screenRect;
  native.role = role;
  native.parent = DefaultRootWindow(display_);
  native.presenter = std::make_unique<X11Presenter>(display_, made);
}

void X11Display::DestroyNative(HWND window) {
  Native* native = Find(window);
  if (!native) return;
  const ::Window leaving = native->window;
  const bool hadKeyboard = native->visible && HasKeyboard(leaving);
  ForgetGrab(leaving);
  inputMethod_.Forget(leaving);
  native->presenter.reset();
  XDestroyWindow(display_, leaving);
  natives_.erase(window);
  std::erase(stacking_, window);
  std::erase(shown_, window);
  if (active_ == window) active_ = 0;
  if (focusOnMap_ == window) focusOnMap_ = 0;
  if (hadKeyboard) HandBackKeyboard(leaving);
  XFlush(display_);
}

void X11Display::SetNativeTitle(HWND window, const std::string& title) {
  Native* native = Find(window);
  if (!native) return;
  // Window managers read _NET_WM_NAME (UTF-8); older ones WM_NAME, in Latin-1 where that
  // holds the title and in compound text otherwise.
  std::string utf8 = IsValidUtf8(title) ? title : Utf8OfWindows1252(title);
  char* list[] = {utf8.data()};
  XTextProperty name{};
  if (Xutf8TextListToTextProperty(display_, list, 1, XStdICCTextStyle, &name) >= Success) {
    XSetWMName(display_, native->window, &name);
    XFree(name.value);
  } else {  // Xlib knows no conversions in this locale
    XStoreName(display_, native->window, Latin1OfUtf8(utf8).c_str());
  }
  XChangeProperty(display_, native->window, atoms_.netWmName, atoms_.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
  XFlush(display_);
}

// Before a window is mapped its state is a property; the window manager owns it after.
// The state a window manager reads when the window is mapped; once it is shown, the state
// changes by request (X11WindowManager::SetAbove).
void X11Display::SetStateProperty(const Native& native) {
  std::vector<Atom> state;
  if (native.topmost) state.push_back(atoms_.netWmStateAbove);
  if (native.role == NativeRole::kTool) {
    state.push_back(atoms_.netWmStateSkipTaskbar);
    state.push_back(atoms_.netWmStateSkipPager);
  }
  XChangeProperty(display_, native.window, atoms_.netWmState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(state.data()), int(state.size()));
}

void X11Display::ShowNative(HWND window, bool visible) {
  Native* native = Find(window);
  if (!native || native->visible == visible) return;
  native->visible = visible;
  if (!visible) {
    const bool hadKeyboard = HasKeyboard(native->window);
    ForgetGrab(native->window);
    if (native->role == NativeRole::kMenu)
      XUnmapWindow(display_, native->window);
    else
      XWithdrawWindow(display_, native->window, DefaultScreen(display_));
    std::erase(shown_, window);
    if (focusOnMap_ == window) focusOnMap_ = 0;
    if (hadKeyboard) HandBackKeyboard(native->window);
    XFlush(display_);
    return;
  }
  if (native->role != NativeRole::kMenu) SetStateProperty(*native);
  native->placing = native->role != NativeRole::kMenu;
  XMapWindow(display_, native->window);
  shown_.insert(shown_.begin(), window);  // mapping raises it
  ApplyStacking();
  if (window == active_ && native->role != NativeRole::kMenu) focusOnMap_ = window;
  // The window manager frames the window while the cursor is made, not after.
  XFlush(display_);
  if (cursorPending_) {
    cursorPending_ = false;
    // No key comes before a window shows. A held key repeats as presses only, as Windows
    // sends them.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    DefineCursor();
  }
}

void X11Display::MoveNative(HWND window, const RECT& screenRect) {
  Native* native = Find(window);
  if (!native) return;
  const RECT old = native->rect;
  native->rect = screenRect;
  const bool resized = Width(old) != Width(screenRect) || Height(old) != Height(screenRect);
  if (!resized && old.left == screenRect.left && old.top == screenRect.top) return;
  const RECT device = DeviceRect(screenRect);
  if (native->role != NativeRole::kMenu) SetSizeHints(native->window, device);
  native->asked = NextRequest(display_);
  XMoveResizeWindow(display_, native->window, device.left, device.top,
                    unsigned(std::max(1, Width(device))), unsigned(std::max(1, Height(device))));
  XFlush(display_);
}

void X11Display::SetStacking(const std::vector<HWND>& topFirst, std::size_t topmostCount) {
  stacking_ = topFirst;
  for (std::size_t i = 0; i < topFirst.size(); ++i) {
    Native* native = Find(topFirst[i]);
    const bool topmost = i < topmostCount;
    if (!native || native->topmost == topmost) continue;
    native->topmost = topmost;
    if (native->role == NativeRole::kMenu) continue;
    if (native->visible)
      windowManager_.SetAbove(native->window, topmost);
    else
      SetStateProperty(*native);
  }
  ApplyStacking();
  XFlush(display_);
}

// Raises, from the bottom up, the shown windows above the lowest one out of place: the
// windows below it keep their place among the other programs' windows.
void X11Display::ApplyStacking() {
  std::vector<HWND> wanted;
  for (HWND hwnd : stacking_)
    if (Native* native = Find(hwnd); native && native->visible) wanted.push_back(hwnd);
  std::vector<HWND> current;
  for (HWND hwnd : shown_)
    if (std::find(wanted.begin(), wanted.end(), hwnd) != wanted.end()) current.push_back(hwnd);
  std::size_t same = 0;
  while (same < wanted.size() && same < current.size() &&
         wanted[wanted.size() - 1 - same] == current[current.size() - 1 - same])
    ++same;
  for (std::size_t i = wanted.size() - same; i-- > 0;)
    XRaiseWindow(display_, Find(wanted[i])->window);
  shown_ = wanted;
}

// The windows above it in w16's order are raised again after it, so that they stay above.
void X11Display::RaiseNative(HWND window) {
  auto at = std::find(shown_.begin(), shown_.end(), window);
  if (at == shown_.end()) return;
  for (auto it = std::make_reverse_iterator(at + 1); it != shown_.rend(); ++it)
    XRaiseWindow(display_, Find(*it)->window);
  XFlush(display_);
}

void X11Display::ActivateNative(HWND window) {
  active_ = window;
  if (focusOnMap_ != window) focusOnMap_ = 0;
  Native* native = Find(window);
  if (!native || native->role == NativeRole::kMenu || !native->visible)
    return;                           // a hidden one takes it when shown
  if (focusOnMap_ == window) return;  // not on the screen yet
  if (!HasKeyboard(native->window)) AskForKeyboard(window);
}

void X11Display::AskForKeyboard(HWND window) {
  focus_.Asked(window, Now());
  windowManager_.Activate(Find(window)->window);
}

void X11Display::SetTextInput(HWND window, bool typing) {
  Native* native = Find(window);
  if (!native) return;
  if (typing)
    inputMethod_.Focus(native->window, kWindowEvents);
  else
    inputMethod_.Unfocus(native->window);
}

bool X11Display::HasKeyboard(::Window window) const {
  ::Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus == window;
}

// A window that had the keyboard went away: without a window manager to pass the focus on,
// nothing would have it; give it to the active window.
void X11Display::HandBackKeyboard(::Window leaving) {
  Native* active = Find(active_);
  if (active && active->visible && active->role != NativeRole::kMenu && active->window != leaving)
    AskForKeyboard(active_);
}

void X11Display::Present(HWND window, const RECT& dirty) {
  Native* native = Find(window);
  if (!native || !native->visible || !native->pixels) return;
  native->presenter->Present(*native->pixels, DeviceRect(dirty));
}

void X11Display::OnProgramStarted(pid_t pid, UINT cmdShow) {
  if (cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINNOACTIVE)
    minimizeOnStart_.Add(pid, Now());
}

void X11Display::SetCursor(HCURSOR cursor) {
  cursorHandle_ = cursor;
  // Making a cursor asks the server for RENDER; nothing shows one before the first window.
  if (cursorPending_) return;
  DefineCursor();
}

void X11Display::DefineCursor() {
  const Cursor shown = cursors_.Of(cursorHandle_);
  if (shown == cursor_) return;
  cursor_ = shown;
  for (const auto& [hwnd, native] : natives_) XDefineCursor(display_, native.window, cursor_);
  if (captured_) XChangeActivePointerGrab(display_, kPointerEvents, cursor_, CurrentTime);
  XFlush(display_);
}

POINT X11Display::CursorPos() const {
  ::Window root = None, child = None;
  int x = 0, y = 0, windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX,
                     &windowY, &buttons))
    return lastMotion_;
  return LogicalPoint(x, y);
}

void X11Display::SetCursorPos(POINT point) {
  XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, point.x * scale_,
               point.y * scale_);
  XFlush(display_);
}

// The pointer is grabbed without confining it: presses, releases and moves anywhere arrive,
// with desktop coordinates, as a click outside a menu must. The grab goes to the window
// with the keyboard when it is ours, else any shown one.
void X11Display::SetCapture(bool captured) {
  if (captured == captured_) return;
  captured_ = captured;
  if (!captured) {
    XUngrabPointer(display_, CurrentTime);
    XFlush(display_);
    return;
  }
  ::Window focus = None, grabber = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  for (const auto& [hwnd, native] : natives_)
    if (native.visible && (grabber == None || native.window == focus)) grabber = native.window;
  if (grabber == None || XGrabPointer(display_, grabber, True, kPointerEvents, GrabModeAsync,
                                      GrabModeAsync, None, cursor_, CurrentTime) != GrabSuccess)
    grabber = None;
  captured_ = grabber != None;
  grabWindow_ = grabber;
}

// The server ends a grab whose window stops being viewable.
void X11Display::ForgetGrab(::Window window) {
  if (captured_ && grabWindow_ == window) captured_ = false;
}

void X11Display::SetSelectionText(Selection selection, std::string text) {
  selections_.SetText(selection == Selection::kPrimary ? XA_PRIMARY : atoms_.clipboard,
                      std::move(text));
}

std::string X11Display::SelectionText(Selection selection) {
  return selections_.Text(selection == Selection::kPrimary ? XA_PRIMARY : atoms_.clipboard);
}

DWORD X11Display::Now() const {
  const auto elapsed = std::chrono::steady_clock::now() - started_;
  return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) + 1;
}

void X11Display::Wake() {
  const char byte = 1;
  // A full pipe already holds a wake that will be seen.
  [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
}

bool X11Display::TakeWake() {
  char bytes[64];
  bool woken = false;
  while (read(wakeRead_, bytes, sizeof bytes) > 0) woken = true;
  return woken;
}

// Sleeps until the server or the wake pipe has something, or the time is up; true when
// there may be something to read.
bool X11Display::WaitForInput(int timeoutMs) {
  pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {ConnectionNumber(display_), POLLIN, 0}};
  const int ready = poll(fds, 2, timeoutMs);
  return ready > 0 || (ready < 0 && errno == EINTR);
}

bool X11Display::WaitEvent(DisplayEvent* event, int timeoutMs) {
  const DWORD start = Now();
  for (;;) {
    *event = DisplayEvent{};
    event->time = Now();
    if (TakeWake()) {
      event->kind = DisplayEvent::Kind::kWake;
      return true;
    }
    if (!typed_.empty()) {
      *event = typed_.front();
      typed_.pop_front();
      return true;
    }
    minimizeOnStart_.Look(Now(), [this](pid_t pid) { return windowManager_.IconifyWindowOf(pid); });
    selections_.Sender().ForgetStalled();
    while (!lost_ && XPending(display_)) {
      XEvent x;
      XNextEvent(display_, &x);
      if (inputMethod_.Filter(x)) continue;
      if (Translate(x, event)) return true;
    }
    // The display that takes over from a lost one reports the session's end.
    if (lost_) return false;
    const int left = timeoutMs < 0 ? -1 : std::max(0, timeoutMs - int(Now() - start));
    const int wait = selections_.Sender().CapWait(minimizeOnStart_.CapWait(Now(), left));
    if (left == 0) return false;
    WaitForInput(wait);
  }
}

bool X11Display::Translate(XEvent& x, DisplayEvent* event) {
  if (settings_.OnEvent(x)) {
    event->kind = DisplayEvent::Kind::kSettingsChanged;
    return true;
  }
  switch (x.type) {
    case MotionNotify:
      return TranslateMotion(x, event);
    case LeaveNotify:
      return TranslateLeave(x.xcrossing, event);
    case ButtonPress:
    case ButtonRelease:
      return TranslateButton(x.xbutton, event);
    case KeyPress:
    case KeyRelease:
      return TranslateKey(x.xkey, event);
    case Expose:
      OnExpose(x.xexpose);
      return false;
    case MapNotify:
      OnMapNotify(x.xmap);
      return false;
    case ConfigureNotify:
      return TranslateConfigure(x.xconfigure, event);
    case ReparentNotify:
      if (Native* native = Find(FindByXWindow(x.xreparent.window)))
        native->parent = x.xreparent.parent;
      return false;
    case FocusIn:
    case FocusOut:
      return TranslateFocus(x.xfocus, event);
    case ClientMessage:
      return TranslateClientMessage(x.xclient, event);
    case SelectionNotify:
      return TranslateDrop(x.xselection, event);
    case SelectionRequest:
      selections_.OnSelectionRequest(x.xselectionrequest);
      return false;
    case SelectionClear:
      selections_.OnSelectionClear(x.xselectionclear);
      return false;
    case PropertyNotify:
      selections_.Sender().OnPropertyNotify(x.xproperty);
      return false;
    case DestroyNotify:
      selections_.Sender().OnDestroyNotify(x.xdestroywindow);
      return false;
    case MappingNotify:
      if (x.xmapping.request != MappingPointer) XRefreshKeyboardMapping(&x.xmapping);
      return false;
    default:
      return false;
  }
}

// A run of queued moves becomes one; a move to where the pointer already was is no move.
bool X11Display::TranslateMotion(XEvent& x, DisplayEvent* event) {
  while (XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent next;
    XPeekEvent(display_, &next);
    if (next.type != MotionNotify) break;
    XNextEvent(display_, &x);
  }
  const POINT point = LogicalPoint(x.xmotion.x_root, x.xmotion.y_root);
  if (point.x == lastMotion_.x && point.y == lastMotion_.y) return false;
  event->kind = DisplayEvent::Kind::kMouseMove;
  event->point = lastMotion_ = point;
  return true;
}

// The pointer left a window for a place outside all of them, where no motion is told: w16
// hears of that place, so that the window sees the pointer gone from where it was.
bool X11Display::TranslateLeave(const XCrossingEvent& leave, DisplayEvent* event) {
  if (leave.mode != NotifyNormal || leave.detail == NotifyInferior) return false;
  const POINT point = LogicalPoint(leave.x_root, leave.y_root);
  if (point.x == lastMotion_.x && point.y == lastMotion_.y) return false;
  event->kind = DisplayEvent::Kind::kMouseMove;
  event->point = lastMotion_ = point;
  return true;
}

bool X11Display::TranslateButton(const XButtonEvent& button, DisplayEvent* event) {
  if (button.button == Button4 || button.button == Button5) {
    if (button.type != ButtonPress) return false;
    event->kind = DisplayEvent::Kind::kWheel;
    event->wheel = button.button == Button4 ? 1 : -1;
    event->point = lastMotion_ = LogicalPoint(button.x_root, button.y_root);
    return true;
  }
  event->button = ButtonOf(button.button);
  if (!event->button) return false;
  event->kind =
      button.type == ButtonPress ? DisplayEvent::Kind::kButtonDown : DisplayEvent::Kind::kButtonUp;
  event->point = lastMotion_ = LogicalPoint(button.x_root, button.y_root);
  return true;
}

// A press in a window with an input method context types what the method says; other keys
// are looked up plainly, typing the character of their keysym.
bool X11Display::TranslateKey(XKeyEvent& key, DisplayEvent* event) {
  std::string composed;
  KeySym typed = NoSymbol;
  const bool throughMethod = key.type == KeyPress && inputMethod_.Lookup(key, &composed, &typed);
  char text[8];
  int length = 0;
  if (!throughMethod) length = XLookupString(&key, text, int(sizeof text), &typed, nullptr);
  KeySym base = XLookupKeysym(&key, 0);
  if (IsKeypadKeysym(typed)) base = typed;
  event->virtualKey = VirtualKeyOfKeysym(base);
  if (!event->virtualKey) return throughMethod && QueueTyped(composed, event);
  if (key.type == KeyRelease) {
    event->kind = DisplayEvent::Kind::kKeyUp;
    return true;
  }
  event->kind = DisplayEvent::Kind::kKeyDown;
  event->text = throughMethod ? TypedText(composed) : TextOfKeysym(typed, text, length);
  return true;
}

// Text an input method typed with no key of its own comes as a press and release of a key
// that is no key on the keyboard.
bool X11Display::QueueTyped(const std::string& text, DisplayEvent* event) {
  DisplayEvent down;
  down.kind = DisplayEvent::Kind::kKeyDown;
  down.virtualKey = kVkTyped;
  down.text = TypedText(text);
  down.time = event->time;
  if (down.text.empty()) return false;
  DisplayEvent up = down;
  up.kind = DisplayEvent::Kind::kKeyUp;
  up.text.clear();
  typed_.push_back(up);
  *event = std::move(down);
  return true;
}

// A window manager's close button; a ping is answered at once, so that the manager sees a
// program that is alive. A menu is closed by its own tracking, never from outside.
bool X11Display::TranslateClientMessage(const XClientMessageEvent& message, DisplayEvent* event) {
  if (dnd_.OnClientMessage(message) || message.message_type != atoms_.wmProtocols) return false;
  const Atom protocol = Atom(message.data.l[0]);
  if (protocol == atoms_.netWmPing) {
    XEvent reply;
    reply.xclient = message;
    reply.xclient.window = DefaultRootWindow(display_);
    XSendEvent(display_, reply.xclient.window, False,
               SubstructureNotifyMask | SubstructureRedirectMask, &reply);
    XFlush(display_);
    return false;
  }
  if (protocol == atoms_.wmTakeFocus) {
    TakeFocus(message);
    return false;
  }
  if (protocol != atoms_.wmDeleteWindow) return false;
  const HWND hwnd = FindByXWindow(message.window);
  const Native* native = Find(hwnd);
  if (!native || native->role == NativeRole::kMenu) return false;
  event->kind = DisplayEvent::Kind::kClose;
  event->window = hwnd;
  return true;
}

bool X11Display::TranslateDrop(const XSelectionEvent& notify, DisplayEvent* event) {
  ::Window target = None;
  if (!dnd_.OnSelectionNotify(notify, &target, &event->files, &event->point)) return false;
  event->point = LogicalPoint(event->point.x, event->point.y);
  event->window = FindByXWindow(target);
  if (!event->window) return false;
  event->kind = DisplayEvent::Kind::kDropFiles;
  return true;
}

void X11Display::OnExpose(const XExposeEvent& expose) {
  const HWND hwnd = FindByXWindow(expose.window);
  // The logical pixels that cover the exposed device pixels.
  Present(hwnd, RECT{FloorDiv(expose.x), FloorDiv(expose.y),
                     FloorDiv(expose.x + expose.width + scale_ - 1),
                     FloorDiv(expose.y + expose.height + scale_ - 1)});
}

void X11Display::OnMapNotify(const XMapEvent& map) {
  if (!focusOnMap_) return;
  const Native* native = Find(focusOnMap_);
  if (!native || native->window != map.window) return;
  focusOnMap_ = 0;
  AskForKeyboard(FindByXWindow(map.window));
}

}  // namespace w16

namespace w16 {

// Where a window is on the screen: a synthetic event (the window manager's word, ICCCM 4.1.5)
// gives root coordinates; a real one gives them within the parent, which is the root or a
// window manager's frame.
bool X11Display::TranslateConfigure(const XConfigureEvent& configure, DisplayEvent* event) {
  if (configure.window == DefaultRootWindow(display_))
    return TranslateScreenChange(configure, event);
  const HWND hwnd = FindByXWindow(configure.window);
  Native* native = Find(hwnd);
  if (!native || native->role == NativeRole::kMenu) return false;
  // An event from before the last move w16 asked for: the answer to that one follows.
  if (long(configure.serial - native->asked) < 0) return false;
  POINT origin{configure.x, configure.y};
  if (!configure.send_event && native->parent != DefaultRootWindow(display_)) {
    X11ErrorTrap trap(display_);  // the frame may go at any moment
    ::Window child = None;
    if (!XTranslateCoordinates(display_, configure.window, DefaultRootWindow(display_), 0, 0,
                               &origin.x, &origin.y, &child))
      return false;
  }
  const POINT at = LogicalPoint(origin.x, origin.y);
  RECT rect{at.x, at.y, at.x + configure.width / scale_, at.y + configure.height / scale_};
  const bool elsewhere = rect.left != native->rect.left || rect.top != native->rect.top;
  if (elsewhere && std::exchange(native->placing, false) && AskAgainForPlace(*native, rect))
    rect = Offset(rect, native->rect.left - rect.left, native->rect.top - rect.top);
  if (SameRect(rect, native->rect)) return false;
  native->rect = rect;
  event->kind = DisplayEvent::Kind::kMoved;
  event->window = hwnd;
  event->rect = rect;
  return true;
}

// Some managers take the place a new window asks for as that of their frame, and put the
// window itself that frame's width beside it: a bar saved where it really was would creep
// on at every start. A new window put a frame's width or so away asks once more for its
// place, as a move of its own, which such managers grant; one put farther away was placed
// by the manager's own rule, and follows it.
bool X11Display::AskAgainForPlace(Native& native, const RECT& placed) {
  constexpr int kFrameMost = 64;
  if (std::abs(placed.left - native.rect.left) > kFrameMost ||
      std::abs(placed.top - native.rect.top) > kFrameMost)
    return false;
  native.asked = NextRequest(display_);
  XMoveWindow(display_, native.window, native.rect.left * scale_, native.rect.top * scale_);
  XFlush(display_);
  return true;
}

// The root window changes its size when monitors come or go (RandR): the screen is then the
// union of the monitors as they are now.
bool X11Display::TranslateScreenChange(const XConfigureEvent& root, DisplayEvent* event) {
  const RECT screen = ScreenOf(display_, root.width, root.height, scale_);
  if (SameRect(screen, screen_)) return false;
  screen_ = screen;
  event->kind = DisplayEvent::Kind::kScreen;
  event->rect = screen;
  return true;
}

// The event says little on its own (it may be out of date, or one of a pair as the focus
// passes between two of w16's windows): the server's present focus decides.
bool X11Display::TranslateFocus(const XFocusChangeEvent& change, DisplayEvent* event) {
  if (change.detail == NotifyPointer || change.detail == NotifyInferior) return false;
  ::Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  HWND hwnd = FindByXWindow(focus);
  if (const Native* native = Find(hwnd); !native || native->role == NativeRole::kMenu) hwnd = 0;
  if (!focus_.Changed(hwnd, change.type == FocusIn && change.mode == NotifyUngrab, Now()))
    return false;
  event->kind = DisplayEvent::Kind::kFocus;
  event->window = hwnd;
  return true;
}

// A window manager that gives the keyboard only to clients that take it (ICCCM 4.1.7):
// the window takes it, with the time of the click or key that asked.
void X11Display::TakeFocus(const XClientMessageEvent& message) {
  const Native* native = Find(FindByXWindow(message.window));
  if (!native || !native->visible) return;
  X11ErrorTrap trap(display_);  // the window may have been unmapped meanwhile
  XSetInputFocus(display_, native->window, RevertToParent, Time(message.data.l[1]));
}

}  // namespace w16
