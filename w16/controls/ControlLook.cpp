#include "controls/ControlLook.h"

#include <w16/gdi.h>

#include "controls/Ctl3dRegistry.h"

namespace w16 {

namespace {

void Fill(HDC dc, const RECT& rect, int colorIndex) {
  const HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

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
  const HDC dc = GetDC(parent);
  if (!dc) return;
  Fill(dc, RECT{edge.left, edge.top, edge.right - 1, edge.top + 1}, COLOR_BTNSHADOW);
  Fill(dc, RECT{edge.left, edge.top, edge.left + 1, edge.bottom - 1}, COLOR_BTNSHADOW);
  Fill(dc, RECT{edge.left, edge.bottom - 1, edge.right, edge.bottom}, COLOR_BTNHIGHLIGHT);
  Fill(dc, RECT{edge.right - 1, edge.top, edge.right, edge.bottom}, COLOR_BTNHIGHLIGHT);
  ReleaseDC(parent, dc);
}

}  // namespace w16
