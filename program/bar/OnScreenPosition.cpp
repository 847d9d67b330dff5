#include "bar/OnScreenPosition.h"

#include <algorithm>

POINT OnScreenPosition(const RECT& bar, const RECT& screen, int captionHeight) {
  const LONG height = bar.bottom - bar.top;
  POINT at{bar.left, bar.top};
  if (bar.right > screen.right) at.x -= bar.right - screen.right;
  if (bar.top < screen.top || bar.top >= screen.bottom) at = POINT{screen.left, screen.top};
  at.x = std::max<LONG>(at.x, screen.left);
  if (at.y + captionHeight > screen.bottom)
    at.y = std::max<LONG>(screen.top, screen.bottom - height);
  return at;
}
