#include "user/Look3d.h"

#include <w16/gdi.h>

#include "user/Ctl3dRegistry.h"
#include "user/DialogState.h"

namespace w16 {

namespace {

void Fill(HDC dc, const RECT& rect, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

bool DialogUses3dLook(HWND dialog) {
  return DialogStateOf(dialog) &&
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
