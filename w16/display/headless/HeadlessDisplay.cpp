#include "display/headless/HeadlessDisplay.h"

#include "gdi/Icons.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace w16 {

HeadlessDisplay::HeadlessDisplay(int width, int height) : width_(width), height_(height) {}

std::string HeadlessDisplay::SessionKey() const {
  return "headless";
}

void HeadlessDisplay::CreateNative(HWND window, const Surface* pixels, const RECT& screenRect,
                                   NativeRole, HWND) {
  natives_[window] = Native{pixels, screenRect, false, {}};
}

void HeadlessDisplay::DestroyNative(HWND window) {
  natives_.erase(window);
  if (textInputNative_ == window) textInputNative_ = 0;
  std::erase(stacking_, window);
}

void HeadlessDisplay::ShowNative(HWND window, bool visible) {
  if (auto it = natives_.find(window); it != natives_.end()) it->second.visible = visible;
}

void HeadlessDisplay::SetNativeTitle(HWND window, const std::string& title) {
  if (auto it = natives_.find(window); it != natives_.end()) it->second.title = title;
}

// There is no input method: only which window would have it is kept.
void HeadlessDisplay::SetTextInput(HWND window, bool typing) {
  if (typing)
    textInputNative_ = window;
  else if (textInputNative_ == window)
    textInputNative_ = 0;
}

void HeadlessDisplay::MoveNative(HWND window, const RECT& screenRect) {
  if (auto it = natives_.find(window); it != natives_.end()) it->second.rect = screenRect;
}

void HeadlessDisplay::Present(HWND, const RECT&) {
  ++presents_;
}

POINT HeadlessDisplay::CursorPos() const {
  std::lock_guard lock(mutex_);
  return cursorPos_;
}

void HeadlessDisplay::SetCursorPos(POINT point) {
  MoveMouse(point.x, point.y);
}

Surface HeadlessDisplay::CursorPicture() const {
  const IconImage* image = IconImageOf(cursor_);
  if (!image) return Surface();
  Surface picture(kIconSize, kIconSize);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) picture.SetPixel(x, y, image->pixels[y * kIconSize + x]);
  return picture;
}

POINT HeadlessDisplay::CursorHotSpot() const {
  const IconImage* image = IconImageOf(cursor_);
  return image ? image->hotSpot : POINT{0, 0};
}

DWORD HeadlessDisplay::Now() const {
  std::lock_guard lock(mutex_);
  return NowLocked();
}

DWORD HeadlessDisplay::NowLocked() const {
  if (virtualClock_) return clock_;
  const auto elapsed = std::chrono::steady_clock::now() - started_;
  return clock_ + DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void HeadlessDisplay::UseVirtualClock() {
  std::lock_guard lock(mutex_);
  clock_ = NowLocked();
  virtualClock_ = true;
}

void HeadlessDisplay::AdvanceClock(DWORD milliseconds) {
  std::lock_guard lock(mutex_);
  clock_ += milliseconds;
}

long HeadlessDisplay::Waits() const {
  std::lock_guard lock(mutex_);
  return waits_;
}

void HeadlessDisplay::Inject(DisplayEvent event) {
  {
    std::lock_guard lock(mutex_);
    event.time = NowLocked();
    if (event.kind == DisplayEvent::Kind::kMouseMove) injectedPos_ = event.point;
    if (event.kind == DisplayEvent::Kind::kButtonDown ||
        event.kind == DisplayEvent::Kind::kButtonUp)
      event.point = injectedPos_;
    events_.push_back(std::move(event));
  }
  arrived_.notify_one();
}

void HeadlessDisplay::MoveMouse(int x, int y) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kMouseMove;
  event.point = POINT{x, y};
  Inject(std::move(event));
}

void HeadlessDisplay::PressButton(int button) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kButtonDown;
  event.button = button;
  Inject(std::move(event));
}

void HeadlessDisplay::ReleaseButton(int button) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kButtonUp;
  event.button = button;
  Inject(std::move(event));
}

void HeadlessDisplay::Click(int x, int y, int button) {
  MoveMouse(x, y);
  PressButton(button);
  ReleaseButton(button);
}

void HeadlessDisplay::KeyDown(int virtualKey, std::string_view text) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kKeyDown;
  event.virtualKey = virtualKey;
  event.text = text;
  Inject(std::move(event));
}

void HeadlessDisplay::KeyUp(int virtualKey) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kKeyUp;
  event.virtualKey = virtualKey;
  Inject(std::move(event));
}

void HeadlessDisplay::TypeKey(int virtualKey, std::string_view text) {
  KeyDown(virtualKey, text);
  KeyUp(virtualKey);
}

void HeadlessDisplay::TurnWheel(int x, int y, int notches) {
  MoveMouse(x, y);
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kWheel;
  event.point = POINT{x, y};
  event.wheel = notches;
  Inject(std::move(event));
}

void HeadlessDisplay::DropFiles(POINT at, std::vector<std::string> files) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kDropFiles;
  event.point = at;
  event.files = std::move(files);
  Inject(std::move(event));
}

void HeadlessDisplay::Quit() {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kQuit;
  Inject(std::move(event));
}

void HeadlessDisplay::CloseWindow(HWND window) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kClose;
  event.window = window;
  Inject(std::move(event));
}

void HeadlessDisplay::MoveFromOutside(HWND window, const RECT& screenRect) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kMoved;
  event.window = window;
  event.rect = screenRect;
  Inject(std::move(event));
}

void HeadlessDisplay::FocusFromOutside(HWND window) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kFocus;
  event.window = window;
  Inject(std::move(event));
}

void HeadlessDisplay::ChangeScreen(int width, int height) {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kScreen;
  event.rect = RECT{0, 0, width, height};
  Inject(std::move(event));
}

void HeadlessDisplay::Wake() {
  DisplayEvent event;
  event.kind = DisplayEvent::Kind::kWake;
  Inject(std::move(event));
}

bool HeadlessDisplay::WaitEvent(DisplayEvent* event, int timeoutMs) {
  std::unique_lock lock(mutex_);
  if (timeoutMs != 0) ++waits_;
  if (events_.empty() && timeoutMs != 0 && idleHandler_) {
    lock.unlock();
    const bool injected = idleHandler_();
    lock.lock();
    if (!injected && events_.empty() && timeoutMs < 0) {
      std::fprintf(stderr, "headless display: the message loop waits for input that never comes\n");
      std::abort();
    }
  }
  if (events_.empty()) {
    if (timeoutMs == 0) return false;
    const auto ready = [this] { return !events_.empty(); };
    if (timeoutMs > 0 && virtualClock_) {
      clock_ += DWORD(timeoutMs);
      return false;
    }
    if (timeoutMs > 0 && !arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
      return false;
    if (timeoutMs < 0) arrived_.wait(lock, ready);
  }
  *event = std::move(events_.front());
  events_.pop_front();
  TakeEvent(*event);
  return true;
}

// What the screen itself changes when an event is taken. The mutex is held.
void HeadlessDisplay::TakeEvent(const DisplayEvent& event) {
  switch (event.kind) {
    case DisplayEvent::Kind::kMouseMove:
    case DisplayEvent::Kind::kButtonDown:
    case DisplayEvent::Kind::kButtonUp:
      cursorPos_ = event.point;
      break;
    case DisplayEvent::Kind::kMoved:
      MoveNative(event.window, event.rect);
      break;
    case DisplayEvent::Kind::kFocus:
      activeNative_ = event.window;
      break;
    case DisplayEvent::Kind::kScreen:
      width_ = event.rect.right;
      height_ = event.rect.bottom;
      break;
    default:
      break;
  }
}

Surface HeadlessDisplay::Screenshot() const {
  Surface screen(width_, height_, 0xFF000000u);
  for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
    auto found = natives_.find(*it);
    if (found == natives_.end() || !found->second.visible || !found->second.pixels) continue;
    const Native& native = found->second;
    const int left = std::max(0, int(native.rect.left)),
              right = std::min(width_, int(native.rect.right));
    const int top = std::max(0, int(native.rect.top)),
              bottom = std::min(height_, int(native.rect.bottom));
    for (int y = top; y < bottom; ++y) {
      const int sy = y - native.rect.top;
      if (sy >= native.pixels->Height()) break;
      for (int x = left; x < right; ++x) {
        const int sx = x - native.rect.left;
        if (sx >= native.pixels->Width()) break;
        screen.SetPixel(x, y, native.pixels->Pixel(sx, sy) | 0xFF000000u);
      }
    }
  }
  return screen;
}

Surface HeadlessDisplay::WindowShot(HWND window) const {
  auto it = natives_.find(window);
  return it == natives_.end() || !it->second.pixels ? Surface() : *it->second.pixels;
}

bool HeadlessDisplay::IsShown(HWND window) const {
  auto it = natives_.find(window);
  return it != natives_.end() && it->second.visible;
}

std::string HeadlessDisplay::NativeTitle(HWND window) const {
  auto it = natives_.find(window);
  return it == natives_.end() ? std::string() : it->second.title;
}

RECT HeadlessDisplay::NativeRect(HWND window) const {
  auto it = natives_.find(window);
  return it == natives_.end() ? RECT{} : it->second.rect;
}

}  // namespace w16
