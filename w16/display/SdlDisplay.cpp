#include "display/SdlDisplay.h"

#include <w16/user.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "display/SdlKeyMap.h"
#include "display/SdlUriList.h"
#include "display/SdlX11.h"
#include <w16/hooks.h>

namespace w16 {

namespace {

void SetHints() {
  // Positions, stacking and the pointer need X; SDL_VIDEODRIVER still overrides this.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // Present from memory: no OpenGL context per window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A launcher that is always running must not keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Closing a window closes that window; only the session's end ends the program.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

std::string OpenError() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return "no display: set DISPLAY or W16_DISPLAY=headless";
  return std::string("cannot open the display \"") + name + "\" (" + SDL_GetError() +
         "); W16_DISPLAY=headless runs without one";
}

RECT UnionOfDisplays() {
  RECT screen{};
  for (int i = 0, count = SDL_GetNumVideoDisplays(); i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    const RECT rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    if (screen.right <= screen.left) {
      screen = rect;
      continue;
    }
    screen = RECT{std::min(screen.left, rect.left), std::min(screen.top, rect.top),
                  std::max(screen.right, rect.right), std::max(screen.bottom, rect.bottom)};
  }
  return screen;
}

int ButtonOf(int xButton) {
  switch (xButton) {
    case 1:
      return VK_LBUTTON;
    case 2:
      return VK_MBUTTON;
    case 3:
      return VK_RBUTTON;
    default:
      return 0;  // wheels
  }
}

bool IsPointerMove(const SDL_Event& sdl) {
  XPointerInput input;
  return SdlX11::PointerInputOf(sdl.syswm.msg, &input) && input.kind == XPointerInput::Kind::kMove;
}

int Width(const RECT& rect) {
  return rect.right - rect.left;
}
int Height(const RECT& rect) {
  return rect.bottom - rect.top;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Open(std::string* error) {
  SetHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = OpenError();
    return nullptr;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver();
      !driver || std::strcmp(driver, "x11") != 0) {
    *error = std::string("the real display needs X11, not SDL's \"") + (driver ? driver : "") +
             "\" video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SdlX11::SurviveErrors();
  const RECT screen = UnionOfDisplays();
  if (screen.right <= screen.left || screen.bottom <= screen.top) {
    *error = std::string("the display reports no screen (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  for (Uint32 type : {SDL_DROPBEGIN, SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPCOMPLETE})
    SDL_EventState(type, SDL_ENABLE);
  // The pointer is read from the server's own events, in desktop coordinates: SDL's are
  // relative to windows that w16 may be moving, and it drops a move that leaves the
  // window-relative position unchanged, as dragging a window by its caption does.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  std::unique_ptr<SdlDisplay> display(new SdlDisplay(screen));
  SetProgramStartedHook(
      [shown = display.get()](pid_t pid, UINT cmdShow) { shown->OnProgramStarted(pid, cmdShow); });
  return display;
}

SdlDisplay::~SdlDisplay() {
  SetProgramStartedHook({});
  cursors_.reset();
  for (auto& [hwnd, native] : natives_) SDL_DestroyWindow(native.window);
  natives_.clear();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

SdlDisplay::Native* SdlDisplay::Find(HWND window) {
  auto it = natives_.find(window);
  return it == natives_.end() ? nullptr : &it->second;
}

HWND SdlDisplay::FindById(Uint32 windowId) const {
  for (const auto& [hwnd, native] : natives_)
    if (SDL_GetWindowID(native.window) == windowId) return hwnd;
  return 0;
}

std::string SdlDisplay::SessionKey() const {
  const char* display = std::getenv("DISPLAY");
  return display && display[0] ? display : "default";
}

// Menus and drop-down lists are placed exactly and never given the keyboard, which stays
// with the window that opened them.
void SdlDisplay::CreateNative(HWND window, const Surface* pixels, const RECT& screenRect, NativeRole role) {
  const bool popup = role == NativeRole::kMenu;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
  if (popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  SDL_Window* made =
      SDL_CreateWindow("", screenRect.left, screenRect.top, std::max(1, Width(screenRect)),
                       std::max(1, Height(screenRect)), flags);
  if (!made) {
    SDL_Log("w16: no native window for %u: %s", unsigned(window), SDL_GetError());
    return;
  }
  natives_[window] = Native{made, pixels, screenRect, false, popup, false};
}

void SdlDisplay::DestroyNative(HWND window) {
  Native* native = Find(window);
  if (!native) return;
  SDL_Window* leaving = native->window;
  const bool hadKeyboard = SDL_GetKeyboardFocus() == leaving;
  SDL_DestroyWindow(leaving);
  natives_.erase(window);
  std::erase(stacking_, window);
  std::erase(shown_, window);
  if (active_ == window) active_ = 0;
  if (hadKeyboard) HandBackKeyboard(nullptr);
}

void SdlDisplay::ShowNative(HWND window, bool visible) {
  Native* native = Find(window);
  if (!native || native->visible == visible) return;
  native->visible = visible;
  if (!visible) {
    const bool hadKeyboard = SDL_GetKeyboardFocus() == native->window;
    SDL_HideWindow(native->window);
    std::erase(shown_, window);
    if (hadKeyboard) HandBackKeyboard(native->window);
    return;
  }
  char title[256] = "";
  GetWindowText(window, title, int(sizeof title));
  SDL_SetWindowTitle(native->window, title);
  SDL_ShowWindow(native->window);
  shown_.insert(shown_.begin(), window);  // mapping raises it
  ApplyStacking();
  PresentAll(window);
  if (window == active_ && !native->popup) SdlX11::Activate(native->window);
}

void SdlDisplay::MoveNative(HWND window, const RECT& screenRect) {
  Native* native = Find(window);
  if (!native) return;
  const RECT old = native->rect;
  native->rect = screenRect;
  const bool resized = Width(old) != Width(screenRect) || Height(old) != Height(screenRect);
  if (resized)
    SDL_SetWindowSize(native->window, std::max(1, Width(screenRect)),
                      std::max(1, Height(screenRect)));
  // Resizing a window of fixed size also moves it back to where SDL last saw it, which
  // lags behind moves that SDL has not yet heard of from the server.
  if (resized || old.left != screenRect.left || old.top != screenRect.top)
    SdlX11::Move(native->window, screenRect.left, screenRect.top);
}

void SdlDisplay::SetStacking(const std::vector<HWND>& topFirst, std::size_t topmostCount) {
  stacking_ = topFirst;
  for (std::size_t i = 0; i < topFirst.size(); ++i) {
    Native* native = Find(topFirst[i]);
    const bool topmost = i < topmostCount;
    if (!native || native->topmost == topmost) continue;
    native->topmost = topmost;
    if (!native->popup) SDL_SetWindowAlwaysOnTop(native->window, topmost ? SDL_TRUE : SDL_FALSE);
  }
  ApplyStacking();
}

// Raises, from the bottom up, the shown windows above the lowest one out of place: the
// windows below it keep their place among the other programs' windows.
void SdlDisplay::ApplyStacking() {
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
  for (std::size_t i = wanted.size() - same; i-- > 0;) SdlX11::Raise(Find(wanted[i])->window);
  shown_ = wanted;
}

// The windows above it in w16's order are raised again after it, so that they stay above.
void SdlDisplay::RaiseNative(HWND window) {
  auto at = std::find(shown_.begin(), shown_.end(), window);
  if (at == shown_.end()) return;
  for (auto it = std::make_reverse_iterator(at + 1); it != shown_.rend(); ++it)
    SdlX11::Raise(Find(*it)->window);
}

void SdlDisplay::ActivateNative(HWND window) {
  active_ = window;
  Native* native = Find(window);
  if (!native || native->popup || !native->visible) return;  // a hidden one takes it when shown
  if (SDL_GetKeyboardFocus() != native->window) SdlX11::Activate(native->window);
}

// A window that had the keyboard went away: without a window manager to pass the focus on,
// nothing would have it; give it to the active window.
void SdlDisplay::HandBackKeyboard(SDL_Window* leaving) {
  Native* active = Find(active_);
  if (active && active->visible && !active->popup && active->window != leaving)
    SdlX11::Activate(active->window);
}

void SdlDisplay::Present(HWND window, const RECT& dirty) {
  Native* native = Find(window);
  if (!native || !native->visible || !native->pixels) return;
  SDL_Surface* surface = SDL_GetWindowSurface(native->window);
  if (!surface) return;
  const Surface& pixels = *native->pixels;
  const int left = std::max(0, int(dirty.left)), top = std::max(0, int(dirty.top));
  const int right = std::min({int(dirty.right), pixels.Width(), surface->w});
  const int bottom = std::min({int(dirty.bottom), pixels.Height(), surface->h});
  if (right <= left || bottom <= top) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* target = static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(top) * surface->pitch +
                 std::ptrdiff_t(left) * surface->format->BytesPerPixel;
  SDL_ConvertPixels(right - left, bottom - top, SDL_PIXELFORMAT_ARGB8888, pixels.Row(top) + left,
                    pixels.Width() * 4, surface->format->format, target, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  const SDL_Rect shown{left, top, right - left, bottom - top};
  SDL_UpdateWindowSurfaceRects(native->window, &shown, 1);
}

void SdlDisplay::OnProgramStarted(pid_t pid, UINT cmdShow) {
  if (cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINNOACTIVE)
    minimizeOnStart_.Add(pid, SDL_GetTicks());
}

// Any of our windows leads to the X server; with none, the requests just run out.
void SdlDisplay::LookForStartedWindows() {
  SDL_Window* ours = natives_.empty() ? nullptr : natives_.begin()->second.window;
  minimizeOnStart_.Look(SDL_GetTicks(),
                        [ours](pid_t pid) { return SdlX11::IconifyWindowOf(ours, pid); });
}

void SdlDisplay::PresentAll(HWND window) {
  if (Native* native = Find(window); native && native->pixels)
    Present(window, RECT{0, 0, native->pixels->Width(), native->pixels->Height()});
}

void SdlDisplay::SetCursor(HCURSOR cursor) {
  SDL_Cursor* shown = cursor ? cursors_->Of(cursor) : nullptr;
  if (shown) SDL_SetCursor(shown);
  const int visible = shown ? SDL_ENABLE : SDL_DISABLE;
  if (SDL_ShowCursor(SDL_QUERY) != visible) SDL_ShowCursor(visible);
}

POINT SdlDisplay::CursorPos() const {
  int x = 0, y = 0;
  if (natives_.empty() || !SdlX11::Pointer(natives_.begin()->second.window, &x, &y))
    SDL_GetGlobalMouseState(&x, &y);
  return POINT{x, y};
}

void SdlDisplay::SetCursorPos(POINT point) {
  SDL_WarpMouseGlobal(point.x, point.y);
}

void SdlDisplay::SetCapture(bool captured) {
  SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
}

DWORD SdlDisplay::Now() const {
  return DWORD(SDL_GetTicks());
}

bool SdlDisplay::WaitEvent(DisplayEvent* event, int timeoutMs) {
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    LookForStartedWindows();
    const int left = timeoutMs < 0 ? -1 : std::max(0, timeoutMs - int(SDL_GetTicks() - start));
    const int wait = minimizeOnStart_.CapWait(SDL_GetTicks(), left);
    SDL_Event sdl;
    const int got = wait < 0   ? SDL_WaitEvent(&sdl)
                    : wait > 0 ? SDL_WaitEventTimeout(&sdl, wait)
                               : SDL_PollEvent(&sdl);
    if (!got) {
      if (wait == left) return false;
      continue;  // only the look for started windows was due
    }
    *event = DisplayEvent{};
    event->time = sdl.common.timestamp;
    if (Translate(sdl, event)) return true;
  }
}

// SDL's own user event stands for a wake: nothing else in the process posts one.
void SdlDisplay::Wake() {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

bool SdlDisplay::Translate(SDL_Event& sdl, DisplayEvent* event) {
  switch (sdl.type) {
    case SDL_USEREVENT:
      event->kind = DisplayEvent::Kind::kWake;
      return true;
    case SDL_QUIT:
      event->kind = DisplayEvent::Kind::kQuit;
      return true;
    case SDL_WINDOWEVENT:
      if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) return TranslateClose(sdl.window, event);
      OnWindowEvent(sdl.window);
      return false;
    case SDL_SYSWMEVENT:
      return TranslatePointer(sdl.syswm.msg, event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return TranslateKey(sdl.key, event);
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
      return TranslateDrop(sdl, event);
    default:
      return false;
  }
}

// A run of queued moves becomes one.
bool SdlDisplay::TranslatePointer(const SDL_SysWMmsg* message, DisplayEvent* event) {
  XPointerInput input;
  if (!SdlX11::PointerInputOf(message, &input)) return false;
  const POINT point{input.x, input.y};
  if (input.kind == XPointerInput::Kind::kMove) {
    SDL_Event later;
    if (SDL_PeepEvents(&later, 1, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT) > 0 &&
        IsPointerMove(later))
      return false;
    if (point.x == lastMotion_.x && point.y == lastMotion_.y) return false;
    event->kind = DisplayEvent::Kind::kMouseMove;
  } else {
    event->button = ButtonOf(input.button);
    if (!event->button) return false;
    event->kind = input.kind == XPointerInput::Kind::kPress ? DisplayEvent::Kind::kButtonDown
                                                            : DisplayEvent::Kind::kButtonUp;
  }
  event->point = lastMotion_ = point;
  return true;
}

// A key down takes the character that the text input event right after it carries.
bool SdlDisplay::TranslateKey(const SDL_KeyboardEvent& key, DisplayEvent* event) {
  event->virtualKey = VirtualKeyOf(key.keysym.sym);
  if (!event->virtualKey) return false;
  if (key.type == SDL_KEYUP) {
    event->kind = DisplayEvent::Kind::kKeyUp;
    return true;
  }
  event->kind = DisplayEvent::Kind::kKeyDown;
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 &&
      next.type == SDL_TEXTINPUT) {
    event->character = AsciiOfText(next.text.text);
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  }
  return true;
}

bool SdlDisplay::TranslateDrop(SDL_Event& sdl, DisplayEvent* event) {
  switch (sdl.type) {
    case SDL_DROPBEGIN:
      drop_ = PendingDrop{sdl.drop.windowID, {}};
      return false;
    case SDL_DROPFILE:
      if (sdl.drop.file) drop_.files.emplace_back(sdl.drop.file);
      SDL_free(sdl.drop.file);
      return false;
    case SDL_DROPTEXT:
      if (sdl.drop.file)
        for (std::string& path : LocalPathsOfUriList(sdl.drop.file))
          drop_.files.push_back(std::move(path));
      SDL_free(sdl.drop.file);
      return false;
    default:
      break;
  }
  PendingDrop done = std::move(drop_);
  drop_ = PendingDrop{};
  if (done.files.empty() || !FindById(sdl.drop.windowID)) return false;
  event->kind = DisplayEvent::Kind::kDropFiles;
  event->point = CursorPos();
  event->files = std::move(done.files);
  return true;
}

// A menu is closed by its own tracking (Esc, a click elsewhere), never from outside.
bool SdlDisplay::TranslateClose(const SDL_WindowEvent& window, DisplayEvent* event) {
  const HWND hwnd = FindById(window.windowID);
  const Native* native = Find(hwnd);
  if (!native || native->popup) return false;
  event->kind = DisplayEvent::Kind::kClose;
  event->window = hwnd;
  return true;
}

void SdlDisplay::OnWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      PresentAll(FindById(window.windowID));
      break;
    default:
      break;
  }
}

}  // namespace w16
