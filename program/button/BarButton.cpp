#include "button/BarButton.h"

// clang-format off
DEFINE_RESPONSES(TBarButton, TButton,
                 ON_MESSAGE(WM_MOUSEMOVE, WMMouseMove),
                 ON_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown),
                 ON_MESSAGE(WM_LBUTTONUP, WMLButtonUp),
                 ON_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown));
// clang-format on

namespace {

// How far the pointer may wander from the press point before a press becomes a drag.
constexpr int kStillDistance = 4;

}  // namespace

TBarButton::TBarButton(TWindowsObject* parent, int id, HBITMAP upFace, HBITMAP downFace,
                       HBITMAP runFace, HCURSOR moveCursor, HCURSOR deleteCursor, HICON icon, int x,
                       int y)
    : TButton(parent, id, "", x, y, 0, 0, FALSE),
      Face(upFace),
      DownFace(downFace),
      RunFace(runFace),
      UpFace(upFace),
      MoveCursor(moveCursor),
      DeleteCursor(deleteCursor),
      Icon(icon) {
  BITMAP info{};
  GetObject(upFace, sizeof info, &info);
  FaceWidth = Attr.W = info.bmWidth;
  FaceHeight = Attr.H = info.bmHeight;
  Attr.Style |= BS_OWNERDRAW;
}

void TBarButton::ODADrawEntire(DRAWITEMSTRUCT& drawInfo) {
  DrawFace(drawInfo);
}

void TBarButton::ODASelect(DRAWITEMSTRUCT& drawInfo) {
  DrawFace(drawInfo);
}

// Composes face and icon off screen and shows them with one copy.
void TBarButton::DrawFace(const DRAWITEMSTRUCT& drawInfo) {
  const BOOL selected = (drawInfo.itemState & ODS_SELECTED) != 0;
  const HBITMAP face = selected ? DownFace : Face;
  const HDC faceDC = CreateCompatibleDC(drawInfo.hDC);
  const HDC workDC = CreateCompatibleDC(drawInfo.hDC);
  const HBITMAP work = CreateCompatibleBitmap(drawInfo.hDC, FaceWidth, FaceHeight);

  const HGDIOBJ oldFace = SelectObject(faceDC, face);
  const HGDIOBJ oldWork = SelectObject(workDC, work);
  BitBlt(workDC, 0, 0, FaceWidth, FaceHeight, faceDC, 0, 0, SRCCOPY);
  SelectObject(faceDC, oldFace);
  DeleteDC(faceDC);

  if (Icon) {
    const int offset = selected ? 5 : 4;
    DrawIcon(workDC, offset, offset, Icon);
  }
  const RECT& item = drawInfo.rcItem;
  BitBlt(drawInfo.hDC, item.left, item.top, item.right - item.left, item.bottom - item.top, workDC,
         0, 0, SRCCOPY);

  SelectObject(workDC, oldWork);
  DeleteObject(work);
  DeleteDC(workDC);
}

void TBarButton::SetIcon(HICON icon) {
  Icon = icon;
  InvalidateRect(HWindow, nullptr, TRUE);
}

void TBarButton::SetRunning(BOOL running) {
  Running = running;
  Face = running ? RunFace : UpFace;
  InvalidateRect(HWindow, nullptr, TRUE);
}

BOOL TBarButton::IsRunning() {
  return Running;
}

POINT TBarButton::ScreenPoint(const TMessage& msg) const {
  POINT point = MAKEPOINT(msg.LParam);
  ClientToScreen(HWindow, &point);
  return point;
}

void TBarButton::WMLButtonDown(TMessage& msg) {
  Pressed = TRUE;
  PressPoint = ScreenPoint(msg);
  SetRect(&StillBox, PressPoint.x - kStillDistance, PressPoint.y - kStillDistance,
          PressPoint.x + kStillDistance, PressPoint.y + kStillDistance);
  DefWndProc(msg);
}

void TBarButton::WMMouseMove(TMessage& msg) {
  LastPoint = ScreenPoint(msg);
  if (Pressed && !PtInRect(&StillBox, LastPoint)) {
    Dragging = TRUE;
    if (!CursorSet) {
      SavedCursor = SetCursor(MoveCursor);
      CursorSet = TRUE;
    }
    RECT bar;
    GetWindowRect(Parent->HWindow, &bar);
    DropOutside = !PtInRect(&bar, LastPoint);
    SetCursor(DropOutside ? DeleteCursor : MoveCursor);
  }
  DefWndProc(msg);
}

void TBarButton::WMLButtonUp(TMessage& msg) {
  Pressed = FALSE;
  if (Dragging) {
    Dragging = FALSE;
    SetCursor(SavedCursor);
    CursorSet = FALSE;
    POINT points[2] = {PressPoint, LastPoint};
    SendMessage(Parent->HWindow, WM_BUTTONDRAGGED, DropOutside, reinterpret_cast<LPARAM>(points));
  }
  DefWndProc(msg);
}

void TBarButton::WMRButtonDown(TMessage& msg) {
  const POINT point = ScreenPoint(msg);
  PostMessage(Parent->HWindow, WM_SHOWBARMENU, 0, MAKELPARAM(point.x, point.y));
}
