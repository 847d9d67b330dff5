#include "dialogkit/TGrayDialog.h"

// clang-format off
DEFINE_RESPONSES(TGrayDialog, TDialog,
                 ON_MESSAGE(WM_CTLCOLOR, WMCtlColor),
                 ON_MESSAGE(WM_PAINT, WMPaint));
// clang-format on

TGrayDialog::TGrayDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {}

void TGrayDialog::WMCtlColor(TMessage& msg) {
  switch (msg.LP.Hi) {
    case CTLCOLOR_BTN:
    case CTLCOLOR_DLG:
    case CTLCOLOR_STATIC:
      SetBkColor(HDC(msg.WParam), RGB(192, 192, 192));
      msg.Result = LRESULT(GetStockObject(LTGRAY_BRUSH));
      return;
  }
  msg.Result = 0;
  DefWndProc(msg);
}

// The frame: black along the top (row 3) and the left edge, white along the bottom and the
// right edge.
void TGrayDialog::WMPaint(TMessage&) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(HWindow, &paint);
  const HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  const HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  const HGDIOBJ previous = SelectObject(dc, black);
  RECT client;
  GetClientRect(HWindow, &client);
  const int right = client.right - client.left - 1;
  const int bottom = client.bottom - client.top - 1;
  MoveTo(dc, right - 1, 3);
  LineTo(dc, 0, 3);
  LineTo(dc, 0, bottom);
  SelectObject(dc, white);
  LineTo(dc, right, bottom);
  LineTo(dc, right, 2);
  SelectObject(dc, previous);
  DeleteObject(black);
  DeleteObject(white);
  EndPaint(HWindow, &paint);
}
