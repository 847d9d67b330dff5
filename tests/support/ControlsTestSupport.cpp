#include "support/ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unordered_map>

#include <w16/headless.h>

namespace controls_test {

namespace {

w16::HeadlessScreen& Display() {
  w16::HeadlessScreen* display = w16::Headless();
  if (!display) {
    ADD_FAILURE() << "the tests need the headless display";
    std::abort();
  }
  return *display;
}

std::unordered_map<HWND, ScriptedOwner*>& Owners() {
  static std::unordered_map<HWND, ScriptedOwner*> owners;
  return owners;
}

constexpr char kOwnerClass[] = "ControlsTestOwner";

}  // namespace

void MouseMove(POINT screen) {
  Display().MoveMouse(screen.x, screen.y);
}

// Every press comes a second after the one before, too late to pair into a double click.
void MouseDown(POINT screen, int button) {
  Display().AdvanceClock(1000);
  MouseMove(screen);
  Display().PressButton(button);
}

void MouseUp(POINT screen, int button) {
  MouseMove(screen);
  Display().ReleaseButton(button);
}

void Click(POINT screen, int button) {
  MouseDown(screen, button);
  MouseUp(screen, button);
}

void DoubleClick(POINT screen) {
  Click(screen);
  Display().PressButton(VK_LBUTTON);
  Display().ReleaseButton(VK_LBUTTON);
}

void KeyDown(int virtualKey) {
  Display().KeyDown(virtualKey);
}
void KeyUp(int virtualKey) {
  Display().KeyUp(virtualKey);
}
void Key(int virtualKey) {
  Display().TypeKey(virtualKey);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {  // left for the test to see
      PostQuitMessage(int(msg.wParam));
      return;
    }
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
    // Something for the loop to take, so that it comes back idle for the next step even
    // when this one gave it no input.
    PostMessage(hwnd_, WM_NULL, 0, 0);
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
