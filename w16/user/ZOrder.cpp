#include "user/ZOrder.h"

#include <algorithm>

#include "user/UserState.h"

namespace w16 {

namespace {

bool IsTopmost(const Window* window) {
  for (int depth = 0; window && depth < 64; ++depth) {
    if (window->exStyle & WS_EX_TOPMOST) return true;
    window = WindowOf(window->owner);
  }
  return false;
}

bool IsOwnedBy(const Window* window, HWND owner) {
  for (int depth = 0; window && window->owner && depth < 64; ++depth) {
    if (window->owner == owner) return true;
    window = WindowOf(window->owner);
  }
  return false;
}

// Top-level stacking rules: topmost windows first (a window owned by a topmost window is
// topmost too), and every owned window above its owner.
void NormalizeTopLevels() {
  std::vector<HWND>& list = TopLevelWindows();
  std::stable_partition(list.begin(), list.end(),
                        [](HWND hwnd) { return IsTopmost(WindowOf(hwnd)); });
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t i = 0; i < list.size() && !moved; ++i) {
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        if (IsOwnedBy(WindowOf(list[j]), list[i])) {
          HWND owned = list[j];
          list.erase(list.begin() + std::ptrdiff_t(j));
          list.insert(list.begin() + std::ptrdiff_t(i), owned);
          moved = true;
          break;
        }
      }
    }
  }
}

}  // namespace

bool IsAtTopOfGroup(Window* window) {
  const bool topmost = IsTopmost(window);
  for (HWND hwnd : TopLevelWindows()) {
    Window* other = WindowOf(hwnd);
    if (other == window) return true;
    if (IsOwnedBy(other, window->hwnd) || (!topmost && IsTopmost(other))) continue;
    return false;
  }
  return false;
}

void RemoveFromZOrder(Window* window) {
  std::erase(SiblingsOf(window), window->hwnd);
}

void PlaceInZOrder(Window* window, HWND insertAfter) {
  std::vector<HWND>& list = SiblingsOf(window);
  std::erase(list, window->hwnd);
  if (window->IsTopLevel()) {
    if (insertAfter == HWND_TOPMOST) window->exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) window->exStyle &= ~WS_EX_TOPMOST;
  }
  auto position = list.begin();
  if (insertAfter == HWND_BOTTOM) {
    position = list.end();
  } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST ||
             insertAfter == HWND_NOTOPMOST) {
    // Top of its own group: below the topmost windows unless it is one.
    if (window->IsTopLevel() && !IsTopmost(window))
      position = std::find_if(list.begin(), list.end(),
                              [](HWND hwnd) { return !IsTopmost(WindowOf(hwnd)); });
  } else {
    auto after = std::find(list.begin(), list.end(), insertAfter);
    position = after == list.end() ? list.begin() : after + 1;
  }
  list.insert(position, window->hwnd);
  if (window->IsTopLevel()) {
    NormalizeTopLevels();
    SyncStacking();
    const bool toTop =
        insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST;
    if (toTop && window->surface) Screen().RaiseNative(window->hwnd);
  }
}

void SyncStacking() {
  std::vector<HWND> order;
  std::size_t topmost = 0;
  for (HWND hwnd : TopLevelWindows()) {
    Window* window = WindowOf(hwnd);
    if (!window->surface) continue;
    order.push_back(hwnd);
    if (IsTopmost(window)) ++topmost;
  }
  Screen().SetStacking(order, topmost);
}

}  // namespace w16
