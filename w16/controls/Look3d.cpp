#include "controls/Look3d.h"

#include <w16/gdi.h>

#include "controls/Ctl3dRegistry.h"
#include "user/UserState.h"

namespace w16 {

namespace {

void Fill(HDC dc, const RECT& rect, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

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
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  Fill(dc, RECT{r.left - 1, r.top - 1, r.right, r.top}, shadow);
  Fill(dc, RECT{r.left - 1, r.top, r.left, r.bottom}, shadow);
  Fill(dc, RECT{r.left - 1, r.bottom, r.right + 1, r.bottom + 1}, light);
  Fill(dc, RECT{r.right, r.top - 1, r.right + 1, r.bottom}, light);
}

}  // namespace w16
