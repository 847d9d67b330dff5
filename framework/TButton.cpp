#include "framework/TButton.h"

TButton::TButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
                 BOOL isDefault)
    : TControl(parent, id, text, x, y, w, h) {
  Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

LPCSTR TButton::GetClassName() {
  return "BUTTON";
}
