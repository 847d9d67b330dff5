// Raw input from the display becomes mouse and keyboard messages when it is taken from the
// queue, so that hit testing, capture and activation see the state of that moment.
#include "user/InputQueue.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "pixels/Geometry.h"
#include "user/Activation.h"
#include "user/FileDropSink.h"
#include "user/LoopCalls.h"
#include "user/MessageQueue.h"
#include "user/OutsideChanges.h"
#include "user/SessionEnd.h"
#include "user/UserState.h"
#include "user/WindowClass.h"
#include "user/WindowProcCall.h"

namespace w16 {

namespace {

struct LastClick {
  HWND hwnd = 0;
  int button = 0;
  bool client = false;
  DWORD time = 0;
  POINT point{};
};

struct InputState {
  std::deque<DisplayEvent> events;
  BYTE keys[256] = {};       // as of the last input message taken: 0x80 down, 0x01 toggled
  BYTE asyncKeys[256] = {};  // now: 0x80 down, 0x01 pressed since the last query
  LastClick lastClick;
  bool pointerSeen = false;  // where the pointer was at the last mouse message taken
  POINT pointer{};
  int lastKeyDown = 0;   // the key and text of the last key-down message taken,
  std::string lastText;  // for TranslateMessage
  FileDropSink dropSink = nullptr;
  DropRelease dropRelease = nullptr;
  UINT doubleClickTime = 500;
};

InputState& Input() {
  static InputState state;
  return state;
}

bool IsDown(const BYTE* keys, int vk) {
  return (keys[vk & 0xFF] & 0x80) != 0;
}

WPARAM MouseKeyFlags() {
  const BYTE* keys = Input().keys;
  WPARAM flags = 0;
  if (IsDown(keys, VK_LBUTTON)) flags |= MK_LBUTTON;
  if (IsDown(keys, VK_RBUTTON)) flags |= MK_RBUTTON;
  if (IsDown(keys, VK_MBUTTON)) flags |= MK_MBUTTON;
  if (IsDown(keys, VK_SHIFT)) flags |= MK_SHIFT;
  if (IsDown(keys, VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

void SetKey(BYTE* keys, int vk, bool down) {
  BYTE& state = keys[vk & 0xFF];
  if (down && !(state & 0x80)) state ^= 0x01;
  state = BYTE((state & 0x01) | (down ? 0x80 : 0));
}

// The windows under a screen point that may take the mouse, the one to ask first first:
// the deepest shown, enabled window within each top-level window, then its ancestors, then
// the same for the top-level windows below. A disabled child passes the mouse to its parent.
std::vector<Window*> WindowsUnderPoint(POINT point) {
  std::vector<Window*> found;
  for (HWND top : TopLevelWindows()) {
    Window* window = WindowOf(top);
    if (!window->Visible() || !Contains(window->rect, point)) continue;
    std::vector<Window*> path{window};
    for (bool deeper = true; deeper;) {
      deeper = false;
      Window* parent = path.back();
      if (!Contains(ScreenClient(parent), point)) break;
      for (HWND hwnd : parent->children) {
        Window* child = WindowOf(hwnd);
        if (child->Visible() && !(child->style & WS_DISABLED) &&
            Contains(ScreenRect(child), point)) {
          path.push_back(child);
          deeper = true;
          break;
        }
      }
    }
    found.insert(found.end(), path.rbegin(), path.rend());
  }
  return found;
}

struct MouseTarget {
  Window* window = nullptr;
  int hit = HTNOWHERE;
};

MouseTarget FindMouseTarget(POINT point) {
  if (Window* capture = WindowOf(User().capture)) return {capture, HTCLIENT};
  for (Window* window : WindowsUnderPoint(point)) {
    if (window->style & WS_DISABLED) return {};  // a disabled top-level window takes nothing
    int hit = int(short(Send(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y))));
    if (hit != HTTRANSPARENT) return {window, hit};
  }
  return {};
}

UINT ButtonMessage(int button, bool down, bool doubleClick, bool client) {
  const UINT base = button == VK_RBUTTON   ? WM_RBUTTONDOWN
                    : button == VK_MBUTTON ? WM_MBUTTONDOWN
                                           : WM_LBUTTONDOWN;
  UINT message = down ? (doubleClick ? base + 2 : base) : base + 1;
  return client ? message : message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
}

bool IsDoubleClick(const DisplayEvent& event, Window* window, bool client) {
  const LastClick& last = Input().lastClick;
  if (last.hwnd != window->hwnd || last.button != event.button || last.client != client)
    return false;
  if (event.time - last.time > Input().doubleClickTime) return false;
  return std::abs(event.point.x - last.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(event.point.y - last.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// Activates the top-level window of a click as WM_MOUSEACTIVATE decides; false when the
// click is to be eaten.
bool ActivateOnClick(Window* window, int hit, UINT message) {
  Window* top = TopLevelOf(window);
  if (top->hwnd == User().active || User().capture) return true;
  LRESULT answer = Send(window, WM_MOUSEACTIVATE, top->hwnd, MAKELPARAM(hit, message));
  if (answer == MA_NOACTIVATE) return true;
  if (WindowOf(top->hwnd)) ActivateWindow(top->hwnd, WA_CLICKACTIVE);
  return answer != MA_ACTIVATEANDEAT;
}

enum class Conversion { kMessage, kNoMatch, kDropped };

// The pointer came into a top-level window from outside it. A real display samples the
// pointer: its first move inside may already be deep in the window (the caption strip's
// box, say). The window first hit-tests the point the pointer came from, as the path over
// its edge would have made it, so that what waits for the pointer to leave a place sees it
// left.
void EnterFromOutside(POINT point) {
  const InputState& input = Input();
  if (!input.pointerSeen || User().capture) return;
  for (HWND hwnd : TopLevelWindows()) {
    Window* top = WindowOf(hwnd);
    if (!top->Visible() || !Contains(top->rect, point)) continue;
    if (!Contains(top->rect, input.pointer))
      Send(top, WM_NCHITTEST, 0, MAKELPARAM(input.pointer.x, input.pointer.y));
    return;
  }
}

Conversion ConvertMouse(const DisplayEvent& event, MSG* msg, HWND filter, UINT first, UINT last,
                        bool remove) {
  if (remove) {
    EnterFromOutside(event.point);
    Input().pointer = event.point;
    Input().pointerSeen = true;
  }
  MouseTarget target = FindMouseTarget(event.point);
  if (!target.window) return Conversion::kDropped;
  Window* window = target.window;
  const bool client = target.hit == HTCLIENT || User().capture;
  const bool down = event.kind == DisplayEvent::Kind::kButtonDown;
  bool doubleClick = false;
  UINT message;
  if (event.kind == DisplayEvent::Kind::kMouseMove) {
    message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
  } else {
    doubleClick =
        down && IsDoubleClick(event, window, client) &&
        (!client || (window->windowClass && (window->windowClass->wc.style & CS_DBLCLKS)));
    message = ButtonMessage(event.button, down, doubleClick, client);
  }
  if (!MatchesFilter(window->hwnd, message, filter, first, last)) return Conversion::kNoMatch;
  if (!remove) {
    *msg = MSG{window->hwnd, message, 0, 0, event.time, event.point};
    return Conversion::kMessage;
  }

  if (event.kind != DisplayEvent::Kind::kMouseMove) SetKey(Input().keys, event.button, down);
  if (down) {
    LastClick& lastClick = Input().lastClick;
    lastClick = doubleClick
                    ? LastClick{}
                    : LastClick{window->hwnd, event.button, client, event.time, event.point};
    if (!ActivateOnClick(window, target.hit, message)) return Conversion::kDropped;
    if (!WindowOf(window->hwnd)) return Conversion::kDropped;
  }
  if (!User().capture) Send(window, WM_SETCURSOR, window->hwnd, MAKELPARAM(target.hit, message));
  if (!WindowOf(window->hwnd)) return Conversion::kDropped;

  LPARAM lParam;
  WPARAM wParam;
  if (client) {
    RECT origin = ScreenClient(window);
    lParam = MAKELPARAM(event.point.x - origin.left, event.point.y - origin.top);
    wParam = MouseKeyFlags();
  } else {
    lParam = MAKELPARAM(event.point.x, event.point.y);
    wParam = WPARAM(target.hit);
  }
  *msg = MSG{window->hwnd, message, wParam, lParam, event.time, event.point};
  return Conversion::kMessage;
}

Conversion ConvertKey(const DisplayEvent& event, MSG* msg, HWND filter, UINT first, UINT last,
                      bool remove) {
  HWND target = User().focus ? User().focus : User().active;
  Window* window = WindowOf(target);
  InputState& input = Input();
  const bool down = event.kind == DisplayEvent::Kind::kKeyDown;
  if (!window) {
    // No window takes the key, but the keyboard's state still follows it: a release that
    // comes when no window is active must not leave its key held for later input.
    SetKey(input.keys, event.virtualKey, down);
    return Conversion::kDropped;
  }
  const bool alt = event.virtualKey == VK_MENU ? down || IsDown(input.keys, VK_MENU)
                                               : IsDown(input.keys, VK_MENU);
  const bool control = IsDown(input.keys, VK_CONTROL);
  const bool system = (alt && !control) || event.virtualKey == VK_F10 || !User().focus;
  const UINT message =
      down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  if (!MatchesFilter(window->hwnd, message, filter, first, last)) return Conversion::kNoMatch;

  LPARAM lParam = 1;
  if (alt) lParam |= LPARAM(1) << 29;
  if (IsDown(input.keys, event.virtualKey)) lParam |= LPARAM(1) << 30;
  if (!down) lParam |= LPARAM(1) << 31;
  *msg = MSG{window->hwnd, message, WPARAM(event.virtualKey), lParam, event.time, {}};
  GetCursorPos(&msg->pt);
  if (remove) {
    SetKey(input.keys, event.virtualKey, down);
    if (down) {
      input.lastKeyDown = event.virtualKey;
      input.lastText = event.text;
    }
  }
  return Conversion::kMessage;
}

// The window that takes files dropped at a screen point: the one under it, or its nearest
// ancestor, that accepts files.
Window* DropTarget(POINT point) {
  std::vector<Window*> under = WindowsUnderPoint(point);
  for (Window* window = under.empty() ? nullptr : under.front(); window;
       window = WindowOf(window->parent))
    if (window->exStyle & WS_EX_ACCEPTFILES) return window;
  return nullptr;
}

// The wheel, which Windows never had, scrolls what is under the pointer as the arrows of
// its vertical scroll bar would: three lines a notch, in the nearest window there that has
// one. Nothing scrolls under a disabled window (the owner of a modal dialog) or while the
// mouse is captured (a menu or a drag).
void ScrollByWheel(const DisplayEvent& event) {
  if (User().capture) return;
  for (Window* window : WindowsUnderPoint(event.point)) {
    if (window->style & WS_DISABLED) return;
    if (window->style & WS_VSCROLL) {
      const HWND hwnd = window->hwnd;
      const WPARAM code = event.wheel > 0 ? SB_LINEUP : SB_LINEDOWN;
      for (int line = 0; line < 3 * std::abs(event.wheel) && IsWindow(hwnd); ++line)
        SendMessage(hwnd, WM_VSCROLL, code, 0);
      if (IsWindow(hwnd)) SendMessage(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
      return;
    }
    if (!window->parent) return;  // the search ends at the top-level window under the pointer
  }
}

void DeliverDrop(const DisplayEvent& event) {
  Window* target = DropTarget(event.point);
  if (!target || !Input().dropSink) return;
  RECT origin = ScreenClient(target);
  Input().dropSink(target->hwnd, POINT{event.point.x - origin.left, event.point.y - origin.top},
                   event.files);
}

char CharacterOfKey(int vk) {
  const bool shift = IsDown(Input().keys, VK_SHIFT);
  if (vk >= 'A' && vk <= 'Z') {
    if (IsDown(Input().keys, VK_CONTROL)) return char(vk - 'A' + 1);
    return char(shift ? vk : vk - 'A' + 'a');
  }
  if (vk >= '0' && vk <= '9' && !shift) return char(vk);
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_BACK:
      return '\b';
    case VK_TAB:
      return '\t';
    case VK_ESCAPE:
      return 0x1B;
    default:
      return 0;
  }
}

// The window system asks to close a top-level window: the same as Close in its system menu.
// A disabled window (the owner of a modal dialog) stays, as its system menu is out of reach.
// The desktop changed a setting of the look (the icon theme): every top-level window hears
// of it as Windows tells of a change to WIN.INI's [Desktop] section, and may load its icons
// again.
void AnnounceSettingsChange() {
  static char section[] = "Desktop";
  SendMessage(HWND(0xFFFF), WM_WININICHANGE, 0, LPARAM(section));
}

void CloseFromDisplay(HWND hwnd) {
  if (IsWindow(hwnd) && IsWindowEnabled(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The keyboard was out of w16's sight (with another program, or held by the window manager
// for a key of its own): a key w16 saw go down may have come up there, so none counts as
// down any more. Toggles stay; the mouse buttons are the pointer's business.
void ReleaseKeys() {
  InputState& input = Input();
  for (int vk = 0; vk < 256; ++vk) {
    if (vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON) continue;
    input.keys[vk] &= 0x01;
    input.asyncKeys[vk] &= 0x01;
  }
}

}  // namespace

void SetFileDropSink(FileDropSink sink, DropRelease release) {
  Input().dropSink = sink;
  Input().dropRelease = release;
}

void ReleaseUndeliveredDrop(HDROP drop) {
  if (Input().dropRelease) Input().dropRelease(drop);
}

void QueueInputEvent(const DisplayEvent& event) {
  InputState& input = Input();
  switch (event.kind) {
    case DisplayEvent::Kind::kButtonDown:
    case DisplayEvent::Kind::kKeyDown: {
      const int vk = event.kind == DisplayEvent::Kind::kKeyDown ? event.virtualKey : event.button;
      input.asyncKeys[vk & 0xFF] = 0x81;
      break;
    }
    case DisplayEvent::Kind::kButtonUp:
    case DisplayEvent::Kind::kKeyUp: {
      const int vk = event.kind == DisplayEvent::Kind::kKeyUp ? event.virtualKey : event.button;
      input.asyncKeys[vk & 0xFF] &= 0x01;
      break;
    }
    default:
      break;
  }
  input.events.push_back(event);
}

void ForgetWindowInput(HWND hwnd) {
  if (Input().lastClick.hwnd == hwnd) Input().lastClick = LastClick{};
}

bool PullDisplayEvents(int timeoutMs) {
  DisplayEvent event;
  bool any = false;
  while (Screen().WaitEvent(&event, any ? 0 : timeoutMs)) {
    any = true;
    switch (event.kind) {
      case DisplayEvent::Kind::kQuit:
        EndSessionFromOutside();
        break;
      case DisplayEvent::Kind::kClose:
        CloseFromDisplay(event.window);
        break;
      case DisplayEvent::Kind::kWake:
        RunLoopCalls();
        break;
      case DisplayEvent::Kind::kDropFiles:
        DeliverDrop(event);
        break;
      case DisplayEvent::Kind::kWheel:
        ScrollByWheel(event);
        break;
      case DisplayEvent::Kind::kMoved:
        FollowOutsideMove(event.window, event.rect);
        break;
      case DisplayEvent::Kind::kFocus:
        ReleaseKeys();
        FollowOutsideFocus(event.window);
        break;
      case DisplayEvent::Kind::kScreen:
        FollowScreenChange(event.rect);
        break;
      case DisplayEvent::Kind::kExpose:
        if (Window* window = WindowOf(event.window); window && window->surface)
          Screen().Present(window->hwnd, RECT{0, 0, window->surface->LogicalWidth(),
                                              window->surface->LogicalHeight()});
        break;
      case DisplayEvent::Kind::kSettingsChanged:
        AnnounceSettingsChange();
        break;
      default:
        QueueInputEvent(event);
        break;
    }
  }
  return any;
}

bool TakeInputMessage(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
  auto& events = Input().events;
  for (std::size_t i = 0; i < events.size();) {
    const DisplayEvent event = events[i];
    Conversion result;
    switch (event.kind) {
      case DisplayEvent::Kind::kKeyDown:
      case DisplayEvent::Kind::kKeyUp:
        result = ConvertKey(event, msg, window, first, last, remove);
        break;
      default:
        result = ConvertMouse(event, msg, window, first, last, remove);
        break;
    }
    if (result == Conversion::kNoMatch) {
      ++i;
      continue;
    }
    if (result == Conversion::kDropped || remove) events.erase(events.begin() + std::ptrdiff_t(i));
    if (result == Conversion::kMessage) return true;
  }
  return false;
}

}  // namespace w16

using namespace w16;

int GetKeyState(int virtualKey) {
  BYTE state = Input().keys[virtualKey & 0xFF];
  return (state & 0x80 ? int(short(0x8000)) : 0) | (state & 0x01);
}

int GetAsyncKeyState(int virtualKey) {
  BYTE& state = Input().asyncKeys[virtualKey & 0xFF];
  int result = (state & 0x80 ? int(short(0x8000)) : 0) | (state & 0x01);
  state &= 0x80;
  return result;
}

void GetCursorPos(LPPOINT point) {
  *point = Screen().CursorPos();
}

void SetCursorPos(int x, int y) {
  Screen().SetCursorPos(POINT{x, y});
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = User().cursor;
  if (cursor != old) Screen().SetCursor(cursor);
  User().cursor = cursor;
  return old;
}

HCURSOR GetCursor() {
  return User().cursor;
}

int ShowCursor(BOOL show) {
  static int count = 0;
  return show ? ++count : --count;
}

UINT GetDoubleClickTime() {
  return Input().doubleClickTime;
}

void SetDoubleClickTime(UINT milliseconds) {
  Input().doubleClickTime = milliseconds ? milliseconds : 500;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_SYSDEADCHAR) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return TRUE;
  InputState& input = Input();
  const UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  std::string text = input.lastKeyDown == msg->wParam ? input.lastText : std::string();
  if (text.empty()) {
    if (const char character = CharacterOfKey(msg->wParam)) text = character;
  }
  // Window managers take Alt+Space for their own window menu: Alt+Hyphen, which none takes,
  // opens the window's system menu in its place.
  if (msg->message == WM_SYSKEYDOWN && text == "-" && (msg->lParam & (LPARAM(1) << 29))) text = " ";
  // A character of several bytes comes as one message a byte, as in any multi-byte code page.
  for (char byte : text) PostMessage(msg->hwnd, message, BYTE(byte), msg->lParam);
  return TRUE;
}
