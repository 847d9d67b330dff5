#include "controls/Look3d.h"

#include <w16/gdi.h>

#include "controls/Ctl3dRegistry.h"
#include "pixels/Geometry.h"
#include "user/PaintKit.h"
#include "user/UserState.h"

namespace w16 {

namespace {}  // namespace

bool DialogUses3dLook(HWND dialog) {
  const Window* window = WindowOf(dialog);
  return window && window->dialog &&
         Ctl3dRegistry::Instance().UsesLook(HINSTANCE(GetWindowWord(dialog, GWW_HINSTANCE)));
}

bool ControlUses3dLook(HWND control) {
  const HWND parent = GetParent(control);
  return parent && DialogUses3dLook(parent);
}

void DrawSunkenFrame(HDC dc, const RECT& r) {
  PaintSunkenEdge(dc, Inflate(r, 1, 1));
}

}  // namespace w16
