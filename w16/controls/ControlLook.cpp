#include "controls/ControlLook.h"

#include <w16/gdi.h>

#include "controls/Ctl3dRegistry.h"
#include "user/PaintKit.h"
#include "user/ScopedDC.h"

namespace w16 {

namespace {}  // namespace

bool UsesLook3d(HWND control) {
  return Ctl3dRegistry::Instance().UsesLook(HINSTANCE(GetWindowWord(control, GWW_HINSTANCE)));
}

void PaintSunkenFrame(HWND control) {
  const HWND parent = GetParent(control);
  if (!parent || !UsesLook3d(control)) return;
  RECT rect;
  GetWindowRect(control, &rect);
  POINT topLeft{rect.left, rect.top};
  POINT bottomRight{rect.right, rect.bottom};
  ScreenToClient(parent, &topLeft);
  ScreenToClient(parent, &bottomRight);
  const RECT edge{topLeft.x - 1, topLeft.y - 1, bottomRight.x + 1, bottomRight.y + 1};
  const ScopedDC dc(parent);
  if (!dc) return;
  PaintSunkenEdge(dc, edge);
}

}  // namespace w16
