#include "ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "display/DisplayBackend.h"
#include "user/MessageQueue.h"

namespace controls_test {

namespace {

// The time stamps of injected input: presses a second apart never pair into double clicks.
DWORD clock = 1000;

void Queue(w16::DisplayEvent::Kind kind, POINT point, int button, int virtualKey, DWORD time) {
  w16::DisplayEvent event;
  event.kind = kind;
  event.point = point;
  event.button = button;
  event.virtualKey = virtualKey;
  event.time = time;
  w16::QueueInputEvent(event);
}

std::unordered_map<HWND, ScriptedOwner*>& Owners() {
  static std::unordered_map<HWND, ScriptedOwner*> owners;
  return owners;
}

constexpr char kOwnerClass[] = "ControlsTestOwner";

}  // namespace

void MouseMove(POINT screen) { Queue(w16::DisplayEvent::Kind::kMouseMove, screen, 0, 0, clock); }

void MouseDown(POINT screen, int button) {
  clock += 1000;
  Queue(w16::DisplayEvent::Kind::kButtonDown, screen, button, 0, clock);
}

void MouseUp(POINT screen, int button) {
  Queue(w16::DisplayEvent::Kind::kButtonUp, screen, button, 0, clock + 10);
}

void Click(POINT screen, int button) {
  MouseMove(screen);
  MouseDown(screen, button);
  MouseUp(screen, button);
}

void DoubleClick(POINT screen) {
  Click(screen);
  Queue(w16::DisplayEvent::Kind::kButtonDown, screen, VK_LBUTTON, 0, clock + 20);
  Queue(w16::DisplayEvent::Kind::kButtonUp, screen, VK_LBUTTON, 0, clock + 30);
}

void KeyDown(int virtualKey) { Queue(w16::DisplayEvent::Kind::kKeyDown, {}, 0, virtualKey, clock); }
void KeyUp(int virtualKey) { Queue(w16::DisplayEvent::Kind::kKeyUp, {}, 0, virtualKey, clock); }

void Key(int virtualKey) {
  KeyDown(virtualKey);
  KeyUp(virtualKey);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

POINT Center(const RECT& rect) {
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT ScreenCenter(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  POINT point = Center(client);
  ClientToScreen(hwnd, &point);
  return point;
}

ScriptedOwner::ScriptedOwner(RECT rect, DWORD style) {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &ScriptedOwner::WndProc;
    wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kOwnerClass;
    return RegisterClass(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  hwnd_ = CreateWindow(kOwnerClass, "Owner", style, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, 0, 0, 0, nullptr);
  Owners()[hwnd_] = this;
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  SetFocus(hwnd_);
  Pump();
}

ScriptedOwner::~ScriptedOwner() {
  Owners().erase(hwnd_);
  DestroyWindow(hwnd_);
}

void ScriptedOwner::Script(std::vector<Step> steps) {
  steps_ = std::move(steps);
  next_ = 0;
}

std::vector<Received> ScriptedOwner::LogOf(UINT message) const {
  std::vector<Received> found;
  for (const Received& received : log_) {
    if (received.message == message) found.push_back(received);
  }
  return found;
}

void ScriptedOwner::OnEnterIdle(HWND loopWindow) {
  if (next_ < steps_.size()) {
    steps_[next_++](loopWindow);
    return;
  }
  ADD_FAILURE() << "the modal loop still runs after the last step of the script";
  DestroyWindow(loopWindow);
}

LRESULT CALLBACK ScriptedOwner::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Owners().find(hwnd);
  if (it == Owners().end()) return DefWindowProc(hwnd, message, wParam, lParam);
  ScriptedOwner& self = *it->second;
  const Received received{hwnd, message, wParam, lParam};
  self.log_.push_back(received);
  if (message == WM_ENTERIDLE) {
    self.OnEnterIdle(HWND(LOWORD(lParam)));
    return 0;
  }
  if (self.handler) {
    if (std::optional<LRESULT> answer = self.handler(received)) return *answer;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace controls_test
