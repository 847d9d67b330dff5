// One launcher button of the bar: an owner-drawn push button that paints its face bitmap
// with its program's icon, shows a second face while the program runs, and reports drags
// and right clicks to the bar.
#pragma once

#include "framework/TButton.h"

// The button's messages to the bar.
// Sent when a drag ends: wParam 1 when it ended off the bar; lParam the address of two
// POINTs in screen coordinates, the press point and the pointer's last position.
#define WM_BUTTONDRAGGED (WM_USER + 201)
// Posted for a right click: lParam the screen point, x in the low word.
#define WM_SHOWBARMENU (WM_USER + 202)

class TBarButton : public TButton {
 public:
  TBarButton(TWindowsObject* parent, int id, HBITMAP upFace, HBITMAP downFace, HBITMAP runFace,
             HCURSOR moveCursor, HCURSOR deleteCursor, HICON icon, int x, int y);

  void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override;
  void ODASelect(DRAWITEMSTRUCT& drawInfo) override;

  virtual void SetIcon(HICON icon);
  virtual void SetRunning(BOOL running);
  virtual BOOL IsRunning();

  int FaceWidth;
  int FaceHeight;
  HBITMAP Face;
  HBITMAP DownFace;
  HBITMAP RunFace;
  HBITMAP UpFace;
  HCURSOR MoveCursor;
  HCURSOR DeleteCursor;
  HCURSOR SavedCursor = 0;
  HICON Icon;
  BOOL Running = FALSE;
  BOOL Dragging = FALSE;
  BOOL Pressed = FALSE;
  BOOL CursorSet = FALSE;
  BOOL DropOutside = FALSE;
  POINT PressPoint{};
  POINT LastPoint{};
  RECT StillBox{};

 protected:
  void WMMouseMove(TMessage& msg);
  void WMLButtonDown(TMessage& msg);
  void WMLButtonUp(TMessage& msg);
  void WMRButtonDown(TMessage& msg);

  DECLARE_RESPONSES(TBarButton);

 private:
  void DrawFace(const DRAWITEMSTRUCT& drawInfo);
  POINT ScreenPoint(const TMessage& msg) const;
};
