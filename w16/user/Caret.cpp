// The one caret: a rectangle inverted on its window, blinking on a timer while shown. Shows
// and hides nest as in Windows: it is drawn only after as many ShowCaret as HideCaret.
// A caret is what a text field makes when it takes the keyboard: the display's input
// method follows it.
#include <w16/gdi.h>
#include <w16/user.h>

#include "user/ScopedDC.h"
#include "user/UserState.h"

namespace {

constexpr UINT kBlinkTimer = 0xCA7E;

struct CaretState {
  HWND hwnd = 0;
  HWND native = 0;  // the top-level window showing it
  int width = 0;
  int height = 0;
  POINT pos{};
  int hideLevel = 1;  // a new caret is hidden
  bool drawn = false;
  UINT blinkTime = 530;
};

CaretState& Caret() {
  static CaretState caret;
  return caret;
}

void Invert() {
  CaretState& caret = Caret();
  const w16::ScopedDC dc(caret.hwnd);
  if (!dc) return;
  const RECT r{caret.pos.x, caret.pos.y, caret.pos.x + caret.width, caret.pos.y + caret.height};
  InvertRect(dc, &r);
  caret.drawn = !caret.drawn;
}

void Erase() {
  if (Caret().drawn) Invert();
}

void CALLBACK Blink(HWND, UINT, UINT, DWORD) {
  CaretState& caret = Caret();
  if (!caret.hwnd || caret.hideLevel > 0 || !IsWindow(caret.hwnd)) return;
  Invert();
}

void StartBlinking() {
  CaretState& caret = Caret();
  SetTimer(caret.hwnd, kBlinkTimer, caret.blinkTime, Blink);
}

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  DestroyCaret();
  CaretState& caret = Caret();
  caret.hwnd = hwnd;
  const w16::Window* top = w16::TopLevelOf(w16::WindowOf(hwnd));
  caret.native = top && top->surface ? top->hwnd : 0;
  if (caret.native) w16::Screen().SetTextInput(caret.native, true);
  caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  caret.pos = POINT{0, 0};
  caret.hideLevel = 1;
  caret.drawn = false;
  return TRUE;
}

BOOL DestroyCaret() {
  CaretState& caret = Caret();
  if (!caret.hwnd) return FALSE;
  if (IsWindow(caret.hwnd)) {
    Erase();
    KillTimer(caret.hwnd, kBlinkTimer);
  }
  if (caret.native) w16::Screen().SetTextInput(caret.native, false);
  caret.hwnd = caret.native = 0;
  caret.drawn = false;
  return TRUE;
}

void ShowCaret(HWND hwnd) {
  CaretState& caret = Caret();
  if (!caret.hwnd || (hwnd && hwnd != caret.hwnd) || caret.hideLevel == 0) return;
  if (--caret.hideLevel > 0) return;
  Invert();
  StartBlinking();
}

void HideCaret(HWND hwnd) {
  CaretState& caret = Caret();
  if (!caret.hwnd || (hwnd && hwnd != caret.hwnd)) return;
  if (caret.hideLevel++ > 0) return;
  Erase();
  KillTimer(caret.hwnd, kBlinkTimer);
}

BOOL SetCaretPos(int x, int y) {
  CaretState& caret = Caret();
  if (!caret.hwnd) return FALSE;
  if (caret.pos.x == x && caret.pos.y == y) return TRUE;
  const bool wasDrawn = caret.drawn;
  Erase();
  caret.pos = POINT{x, y};
  if (wasDrawn || caret.hideLevel == 0) {
    Invert();  // a moved caret shows at once and blinks from there
    StartBlinking();
  }
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = Caret().pos;
  return Caret().hwnd != 0;
}

void SetCaretBlinkTime(UINT milliseconds) {
  Caret().blinkTime = milliseconds ? milliseconds : 530;
  if (Caret().hwnd && Caret().hideLevel == 0) StartBlinking();
}

UINT GetCaretBlinkTime() {
  return Caret().blinkTime;
}
