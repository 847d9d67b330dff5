#include "user/SystemMenuRecord.h"

namespace w16 {

namespace {

MenuDestroyer& Destroyer() {
  static MenuDestroyer destroyer = nullptr;
  return destroyer;
}

}  // namespace

void SetSystemMenuDestroyer(MenuDestroyer destroyer) {
  Destroyer() = destroyer;
}

void DestroySystemMenuOf(Window& window) {
  if (window.systemMenu && Destroyer()) Destroyer()(window.systemMenu);
  window.systemMenu = 0;
}

}  // namespace w16
