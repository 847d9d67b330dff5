#include "user/ScrollBarTracker.h"

#include "user/ModalLoop.h"

namespace w16 {

namespace {

WPARAM CodeOf(ScrollBarPart part) {
  switch (part) {
    case ScrollBarPart::kLineUp:
      return SB_LINEUP;
    case ScrollBarPart::kLineDown:
      return SB_LINEDOWN;
    case ScrollBarPart::kPageUp:
      return SB_PAGEUP;
    case ScrollBarPart::kPageDown:
      return SB_PAGEDOWN;
    default:
      return SB_ENDSCROLL;
  }
}

class Tracking {
 public:
  Tracking(const ScrollBarPress& press, POINT screenPoint) : press_(press) {
    const ScrollBarGeometry bar = press_.geometry();
    part_ = bar.HitTest(Local(screenPoint));
    message_ = bar.vertical ? WM_VSCROLL : WM_HSCROLL;
    if (part_ == ScrollBarPart::kThumb) {
      const RECT thumb = bar.ThumbRect();
      grip_ = bar.vertical ? Local(screenPoint).y - thumb.top : Local(screenPoint).x - thumb.left;
      dragPos_ = bar.pos;
    }
  }

  void Run() {
    if (part_ == ScrollBarPart::kNone) return;
    SetCapture(press_.captureWindow);
    Repaint();
    if (part_ != ScrollBarPart::kThumb) {
      Notify(CodeOf(part_), 0);
      SetTimer(press_.captureWindow, scroll_repeat::kTimerId, scroll_repeat::kFirstDelay, nullptr);
    }
    MSG msg;
    while (GetCapture() == press_.captureWindow) {
      const ModalWait wait = PeekModalMessage(
          0, 0, 0, [] { return false; }, &msg);
      if (wait != ModalWait::kMessage || !TakeModalMessage(&msg)) break;
      if (msg.message == WM_LBUTTONUP) break;
      if (msg.message == WM_MOUSEMOVE) {
        OnMouseMove(msg.pt);
      } else if (msg.message == WM_TIMER && msg.hwnd == press_.captureWindow &&
                 msg.wParam == scroll_repeat::kTimerId) {
        OnRepeat(msg.pt);
      } else if (!IsMouseMessage(msg.message)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
    KillTimer(press_.captureWindow, scroll_repeat::kTimerId);
    if (GetCapture() == press_.captureWindow) ReleaseCapture();
    const bool dragged = part_ == ScrollBarPart::kThumb;
    part_ = ScrollBarPart::kNone;
    Repaint();
    if (dragged) Notify(SB_THUMBPOSITION, dragPos_);
    Notify(SB_ENDSCROLL, 0);
  }

 private:
  POINT Local(POINT screen) const {
    return POINT{screen.x - press_.origin.x, screen.y - press_.origin.y};
  }

  void Notify(WPARAM code, int pos) {
    if (IsWindow(press_.notifyWindow))
      SendMessage(press_.notifyWindow, message_, code, MAKELPARAM(pos, press_.control));
  }

  void Repaint() {
    ScrollBarLook look;
    look.pressed = over_ ? part_ : ScrollBarPart::kNone;
    if (part_ == ScrollBarPart::kThumb) look.thumbAt = dragPos_;
    press_.paint(look);
  }

  void OnMouseMove(POINT screen) {
    const ScrollBarGeometry bar = press_.geometry();
    if (part_ == ScrollBarPart::kThumb) {
      const int pos = bar.PositionAtThumbOffset(bar.ThumbOffsetOf(Local(screen), grip_));
      if (pos == dragPos_) return;
      dragPos_ = pos;
      Repaint();
      Notify(SB_THUMBTRACK, pos);
      return;
    }
    // Arrows and page areas act only while the pointer stays on the part pressed.
    const bool over = bar.HitTest(Local(screen)) == part_;
    if (over == over_) return;
    over_ = over;
    Repaint();
  }

  void OnRepeat(POINT screen) {
    SetTimer(press_.captureWindow, scroll_repeat::kTimerId, scroll_repeat::kRepeatDelay, nullptr);
    if (part_ == ScrollBarPart::kThumb) return;
    // A page area stops once the thumb has come under the pointer.
    if (press_.geometry().HitTest(Local(screen)) != part_) return;
    Notify(CodeOf(part_), 0);
  }

  const ScrollBarPress& press_;
  ScrollBarPart part_ = ScrollBarPart::kNone;
  UINT message_ = WM_VSCROLL;
  bool over_ = true;
  int grip_ = 0;
  int dragPos_ = 0;
};

}  // namespace

void TrackScrollBar(const ScrollBarPress& press, POINT screenPoint) {
  Tracking(press, screenPoint).Run();
}

}  // namespace w16
