// Chooses the display at the first use: W16_DISPLAY=headless gives the headless display,
// its size from W16_SCREEN=WIDTHxHEIGHT (1024x768 by default) and its scale from W16.INI
// alone; otherwise the real display through X, when one can be opened. Once that display's
// connection breaks, a stand-in answers in its place, so that nothing after it calls the
// lost server. Any thread may ask (a signal or server thread wakes the loop): the choice and
// the swap happen under a lock, once, and the lost display is kept, never freed under a
// thread that still holds it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "display/DisplayScale.h"
#include "display/LostDisplay.h"
#include "display/headless/HeadlessDisplay.h"
#include "display/x11/X11Display.h"

namespace w16 {

namespace {

struct Chosen {
  std::mutex mutex;  // other threads wake the loop through Display() while it may swap
  bool decided = false;
  std::unique_ptr<DisplayBackend> display;
  std::unique_ptr<DisplayBackend> lost;  // the display whose connection broke, kept unused
  HeadlessScreen* headless = nullptr;    // the same display, when it is the headless one
  std::string error;
};

Chosen& TheDisplay() {
  static Chosen chosen;
  return chosen;
}

bool ParseScreenSize(const char* text, int* width, int* height) {
  char tail = 0;
  return std::sscanf(text, "%dx%d%c", width, height, &tail) == 2 && *width > 0 && *height > 0 &&
         *width <= 16384 && *height <= 16384;
}

void Decide(Chosen& chosen) {
  chosen.decided = true;
  const char* kind = std::getenv("W16_DISPLAY");
  if (!kind || !*kind || std::strcmp(kind, "x11") == 0) {
    chosen.display = X11Display::Open(&chosen.error);
    return;
  }
  if (std::strcmp(kind, "headless") != 0) {
    chosen.error = std::string("W16_DISPLAY must be \"headless\" or \"x11\", not \"") + kind + "\"";
    return;
  }
  int width = 1024, height = 768;
  if (const char* size = std::getenv("W16_SCREEN");
      size && !ParseScreenSize(size, &width, &height)) {
    chosen.error =
        std::string("W16_SCREEN must be WIDTHxHEIGHT, such as 1024x768, not \"") + size + "\"";
    return;
  }
  auto headless = std::make_unique<HeadlessDisplay>(
      width, height, ChooseScale(std::nullopt, nullptr, ConfiguredScale()));
  chosen.headless = headless.get();
  chosen.display = std::move(headless);
}

}  // namespace

DisplayBackend* Display() {
  Chosen& chosen = TheDisplay();
  const std::lock_guard lock(chosen.mutex);
  if (!chosen.decided) Decide(chosen);
  if (chosen.display && !chosen.lost && chosen.display->ConnectionLost()) {
    auto standIn = std::make_unique<LostDisplay>(*chosen.display, chosen.display->Now());
    chosen.lost = std::exchange(chosen.display, std::move(standIn));
  }
  return chosen.display.get();
}

std::string DisplayError() {
  Display();
  const std::lock_guard lock(TheDisplay().mutex);
  return TheDisplay().error;
}

HeadlessScreen* Headless() {
  Display();
  const std::lock_guard lock(TheDisplay().mutex);
  return TheDisplay().headless;
}

}  // namespace w16
