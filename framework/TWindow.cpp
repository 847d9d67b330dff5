#include "framework/TWindow.h"

TWindow::TWindow(TWindowsObject* parent, LPCSTR title) : TWindowsObject(parent), Attr{} {
  Title = title ? title : "";
  if (parent) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
  } else {
    Attr.Style = WS_OVERLAPPEDWINDOW;
    Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
  }
}

BOOL TWindow::Create() {
  HWND parent = Parent ? Parent->HWindow : 0;
  HMENU id = (Attr.Style & WS_CHILD) ? static_cast<HMENU>(Attr.Id) : 0;
  if (!CreateAttached(Attr.ExStyle, Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H, parent, id,
                      Attr.Param)) {
    Status = EM_INVALIDWINDOW;
    return FALSE;
  }
  SetupWindow();
  return Status == 0;
}

LPCSTR TWindow::GetClassName() {
  return "FrameworkWindow";
}
