// A push button of the platform's "BUTTON" class.
#pragma once

#include "framework/TControl.h"

class TButton : public TControl {
 public:
  // isDefault makes it the default push button (the heavy border).
  TButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, BOOL isDefault);

  LPCSTR GetClassName() override;
};
