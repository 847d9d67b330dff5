// A window object made by the framework from its creation attributes.
#pragma once

#include "framework/TWindowsObject.h"

struct TWindowAttr {
  DWORD Style;
  DWORD ExStyle;
  int X;
  int Y;
  int W;
  int H;
  // The control id of a child window.
  int Id;
  // The creation parameter handed to the window in CREATESTRUCT.
  LPVOID Param;
};

class TWindow : public TWindowsObject {
 public:
  // Without a parent: an overlapped window at the default place and size. With a parent: a
  // visible child window.
  TWindow(TWindowsObject* parent, LPCSTR title);

  BOOL Create() override;
  LPCSTR GetClassName() override;
  int GetId() override { return Attr.Id; }

  TWindowAttr Attr;
};
