#include "framework/TControl.h"

TControl::TControl(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h)
    : TWindow(parent, title) {
  Attr.Id = id;
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
}

BOOL TControl::Register() {
  return TRUE;
}

void TControl::WMDrawItem(TMessage& msg) {
  DRAWITEMSTRUCT& drawInfo = *reinterpret_cast<DRAWITEMSTRUCT*>(msg.LParam);
  if (drawInfo.itemAction & ODA_DRAWENTIRE) ODADrawEntire(drawInfo);
  if (drawInfo.itemAction & ODA_SELECT) ODASelect(drawInfo);
  if (drawInfo.itemAction & ODA_FOCUS) ODAFocus(drawInfo);
  msg.Result = TRUE;
}

void TControl::ODADrawEntire(DRAWITEMSTRUCT& drawInfo) {
  if (Parent) Parent->DrawItem(drawInfo);
}

void TControl::ODASelect(DRAWITEMSTRUCT& drawInfo) {
  if (Parent) Parent->DrawItem(drawInfo);
}

void TControl::ODAFocus(DRAWITEMSTRUCT& drawInfo) {
  if (Parent) Parent->DrawItem(drawInfo);
}
