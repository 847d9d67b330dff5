// The standard BUTTON class: presses by mouse and keyboard, notifications, owner draw,
// check and radio buttons, and how push buttons and check boxes look.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/ControlsTestSupport.h"

namespace {

using controls_test::Click;
using controls_test::DoubleClick;
using controls_test::Key;
using controls_test::KeyDown;
using controls_test::KeyUp;
using controls_test::MouseDown;
using controls_test::MouseMove;
using controls_test::MouseUp;
using controls_test::Pump;
using controls_test::ScreenCenter;
using controls_test::ScriptedOwner;

constexpr int kId = 101;

struct DrawItem {
  UINT action;
  UINT state;
};

class ButtonControlTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_.handler = [this](const controls_test::Received& r) -> std::optional<LRESULT> {
      if (r.message == WM_COMMAND) {
        commands_.push_back(HIWORD(r.lParam));
        EXPECT_EQ(LOWORD(r.lParam), button_);
        EXPECT_EQ(r.wParam, kId);
        captureAtCommand_ = GetCapture();
      }
      if (r.message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(r.lParam);
        EXPECT_EQ(item->CtlType, UINT(ODT_BUTTON));
        EXPECT_EQ(item->CtlID, UINT(kId));
        EXPECT_EQ(item->hwndItem, button_);
        draws_.push_back({item->itemAction, item->itemState});
        return TRUE;
      }
      if (r.message == WM_CTLCOLOR && ctlColorBrush_) {
        ctlColorKinds_.push_back(HIWORD(r.lParam));
        return ctlColorBrush_;
      }
      return std::nullopt;
    };
  }

  HWND Make(LONG style, const char* text = "&Push", int x = 20, int y = 20, int width = 100,
            int height = 30) {
    const HWND hwnd = CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                   height, owner_.Hwnd(), HMENU(kId), 0, nullptr);
    EXPECT_NE(hwnd, 0);
    if (!button_) button_ = hwnd;
    Pump();
    draws_.clear();
    return hwnd;
  }

  POINT Inside() const { return ScreenCenter(button_); }
  POINT Outside() const {
    RECT rect;
    GetWindowRect(button_, &rect);
    return POINT{rect.right + 20, rect.bottom + 20};
  }
  WORD State() const { return WORD(SendMessage(button_, BM_GETSTATE, 0, 0)); }

  ScriptedOwner owner_;
  HWND button_ = 0;
  std::vector<WORD> commands_;
  HWND captureAtCommand_ = 0xFFFF;
  std::vector<DrawItem> draws_;
  HBRUSH ctlColorBrush_ = 0;
  std::vector<WORD> ctlColorKinds_;
};

TEST_F(ButtonControlTest, PressCapturesAndReleaseOverTheButtonClicksAfterReleasingTheCapture) {
  Make(BS_PUSHBUTTON);
  MouseMove(Inside());
  MouseDown(Inside());
  Pump();
  EXPECT_EQ(GetCapture(), button_);
  EXPECT_EQ(GetFocus(), button_);
  EXPECT_EQ(State() & 0x0004, 0x0004);
  EXPECT_TRUE(commands_.empty());
  MouseUp(Inside());
  Pump();
  EXPECT_EQ(commands_, std::vector<WORD>{BN_CLICKED});
  EXPECT_EQ(captureAtCommand_, 0);
  EXPECT_EQ(State() & 0x0004, 0);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ButtonControlTest, ReleaseElsewhereSendsNothing) {
  Make(BS_PUSHBUTTON);
  MouseDown(Inside());
  MouseMove(Outside());
  MouseUp(Outside());
  Pump();
  EXPECT_TRUE(commands_.empty());
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(State() & 0x0004, 0);
}

TEST_F(ButtonControlTest, OwnerDrawSelectionFollowsThePointerOutAndBack) {
  Make(BS_OWNERDRAW, "");
  MouseDown(Inside());
  MouseMove(Outside());
  MouseMove(Outside());  // no change: nothing drawn
  MouseMove(Inside());
  MouseUp(Inside());
  Pump();
  // The focus arrives with the press; the selection then follows the pointer.
  std::vector<std::pair<UINT, UINT>> seen;
  for (const DrawItem& d : draws_) seen.push_back({d.action, d.state});
  const std::vector<std::pair<UINT, UINT>> expected = {
      {ODA_FOCUS, ODS_FOCUS},  {ODA_SELECT, ODS_FOCUS | ODS_SELECTED},
      {ODA_SELECT, ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS | ODS_SELECTED},
      {ODA_SELECT, ODS_FOCUS},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(commands_, std::vector<WORD>{BN_CLICKED});
}

TEST_F(ButtonControlTest, DoubleClicksByKindOfButton) {
  struct Case {
    LONG style;
    std::vector<WORD> commands;
  };
  const Case cases[] = {
      {BS_OWNERDRAW, {BN_CLICKED, BN_DOUBLECLICKED}},
      {BS_AUTORADIOBUTTON, {BN_CLICKED, BN_DOUBLECLICKED}},
      {BS_RADIOBUTTON, {BN_CLICKED, BN_DOUBLECLICKED}},
      {BS_PUSHBUTTON, {BN_CLICKED, BN_CLICKED}},  // the second press is a press
      {BS_AUTOCHECKBOX, {BN_CLICKED, BN_CLICKED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    if (button_) DestroyWindow(button_);
    button_ = 0;
    commands_.clear();
    Make(c.style);
    DoubleClick(Inside());
    Pump();
    EXPECT_EQ(commands_, c.commands);
    EXPECT_EQ(GetCapture(), 0);
  }
}

TEST_F(ButtonControlTest, SpacePressesAndReleases) {
  Make(BS_PUSHBUTTON);
  SetFocus(button_);
  KeyDown(VK_SPACE);
  Pump();
  EXPECT_EQ(State() & 0x0004, 0x0004);
  EXPECT_TRUE(commands_.empty());
  KeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(commands_, std::vector<WORD>{BN_CLICKED});
  EXPECT_EQ(State() & 0x0004, 0);
}

TEST_F(ButtonControlTest, LosingTheFocusAbandonsAPress) {
  Make(BS_PUSHBUTTON);
  SetFocus(button_);
  KeyDown(VK_SPACE);
  Pump();
  SetFocus(owner_.Hwnd());
  KeyUp(VK_SPACE);
  Pump();
  EXPECT_TRUE(commands_.empty());
  EXPECT_EQ(State(), 0);
}

TEST_F(ButtonControlTest, DisabledButtonsIgnoreTheMouse) {
  Make(BS_PUSHBUTTON | WS_DISABLED);
  Click(Inside());
  Pump();
  EXPECT_TRUE(commands_.empty());
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ButtonControlTest, StateMessagesReachTheOwnerOfAnOwnerDrawnButton) {
  Make(BS_OWNERDRAW, "");
  SendMessage(button_, BM_SETSTATE, TRUE, 0);
  SendMessage(button_, BM_SETSTATE, TRUE, 0);  // unchanged: nothing drawn
  EXPECT_EQ(State(), 0x0004);
  SetFocus(button_);
  EXPECT_EQ(State(), 0x000C);
  SendMessage(button_, BM_SETSTATE, FALSE, 0);
  SetFocus(owner_.Hwnd());
  InvalidateRect(button_, nullptr, TRUE);
  UpdateWindow(button_);
  std::vector<std::pair<UINT, UINT>> seen;
  for (const DrawItem& d : draws_) seen.push_back({d.action, d.state});
  const std::vector<std::pair<UINT, UINT>> expected = {
      {ODA_SELECT, ODS_SELECTED}, {ODA_FOCUS, ODS_SELECTED | ODS_FOCUS},
      {ODA_SELECT, ODS_FOCUS},    {ODA_FOCUS, 0},
      {ODA_DRAWENTIRE, 0},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(ButtonControlTest, ChecksByKind) {
  struct Case {
    LONG style;
    std::vector<LRESULT> checksAfterClicks;  // BM_GETCHECK after each of three clicks
  };
  const Case cases[] = {
      {BS_AUTOCHECKBOX, {1, 0, 1}},    {BS_CHECKBOX, {0, 0, 0}},   {BS_AUTO3STATE, {1, 2, 0}},
      {BS_AUTORADIOBUTTON, {1, 1, 1}}, {BS_PUSHBUTTON, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    if (button_) DestroyWindow(button_);
    button_ = 0;
    commands_.clear();
    Make(c.style);
    std::vector<LRESULT> checks;
    for (int i = 0; i < 3; ++i) {
      Click(Inside());
      Pump();
      checks.push_back(SendMessage(button_, BM_GETCHECK, 0, 0));
    }
    EXPECT_EQ(checks, c.checksAfterClicks);
    EXPECT_EQ(commands_, std::vector<WORD>(3, BN_CLICKED));
  }
}

TEST_F(ButtonControlTest, SetCheckAppliesToCheckAndRadioButtonsOnly) {
  const HWND check = Make(BS_CHECKBOX);
  SendMessage(check, BM_SETCHECK, 1, 0);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(State(), 0x0001);
  SendMessage(check, BM_SETCHECK, 2, 0);  // a two-state box has no third state
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
  const HWND push = Make(BS_PUSHBUTTON, "OK", 20, 60);
  SendMessage(push, BM_SETCHECK, 1, 0);
  EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), 0);
}

TEST_F(ButtonControlTest, AnAutomaticRadioButtonClearsTheOthersOfItsGroupOnly) {
  const HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP, "A", 20, 10, 80, 20);
  const HWND b = Make(BS_AUTORADIOBUTTON, "B", 20, 35, 80, 20);
  const HWND c = Make(BS_AUTORADIOBUTTON, "C", 20, 60, 80, 20);
  const HWND d = Make(BS_AUTORADIOBUTTON | WS_GROUP, "D", 20, 85, 80, 20);
  SendMessage(a, BM_SETCHECK, 1, 0);
  SendMessage(d, BM_SETCHECK, 1, 0);
  button_ = c;
  Click(Inside());
  Pump();
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(d, BM_GETCHECK, 0, 0), 1);
}

TEST_F(ButtonControlTest, AnswersWmGetDlgCodeByKind) {
  const std::pair<LONG, LRESULT> cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_CHECKBOX, DLGC_BUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (const auto& [style, code] : cases) {
    button_ = 0;
    const HWND hwnd = Make(style);
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), code) << style;
    DestroyWindow(hwnd);
  }
}

TEST_F(ButtonControlTest, SetStyleAndSetFontAreKept) {
  Make(BS_PUSHBUTTON | WS_TABSTOP);
  SendMessage(button_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(GetWindowLong(button_, GWL_STYLE) & 0xFFFF, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(GetWindowLong(button_, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(SendMessage(button_, WM_GETFONT, 0, 0), 0);
  const HGDIOBJ font = GetStockObject(ANSI_VAR_FONT);
  SendMessage(button_, WM_SETFONT, font, TRUE);
  EXPECT_EQ(SendMessage(button_, WM_GETFONT, 0, 0), font);
}

// Pixels of a button, in its client coordinates.
COLORREF PixelAt(HWND hwnd, int x, int y) {
  const HDC dc = GetDC(hwnd);
  const COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return color;
}

TEST_F(ButtonControlTest, PushButtonsHaveAFrameWithoutCornersAndATwoPixelBevel) {
  const COLORREF background = RGB(0, 128, 0);
  ctlColorBrush_ = CreateSolidBrush(background);
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const HWND push = Make(BS_PUSHBUTTON, "", 20, 20, 60, 24);
  const HWND def = Make(BS_DEFPUSHBUTTON, "", 20, 60, 60, 24);
  struct Case {
    HWND hwnd;
    int x, y;
    COLORREF color;
  };
  const Case raised[] = {
      {push, 0, 0, background}, {push, 59, 23, background}, {push, 1, 0, frame},
      {push, 0, 1, frame},      {push, 59, 12, frame},      {push, 30, 23, frame},
      {push, 1, 1, light},      {push, 2, 2, light},        {push, 30, 3, face},
      {push, 58, 22, shadow},   {push, 57, 21, shadow},     {push, 56, 12, face},
      {def, 1, 1, frame},       {def, 2, 2, light},         {def, 3, 3, light},
      {def, 57, 21, shadow},    {def, 30, 12, face},
  };
  for (const Case& c : raised) {
    EXPECT_EQ(PixelAt(c.hwnd, c.x, c.y), c.color)
        << (c.hwnd == push ? "push " : "default ") << c.x << "," << c.y;
  }
  SendMessage(push, BM_SETSTATE, TRUE, 0);
  const Case pressed[] = {
      {push, 1, 1, shadow}, {push, 30, 1, shadow}, {push, 1, 12, shadow},
      {push, 2, 2, face},   {push, 58, 22, face},
  };
  for (const Case& c : pressed) {
    EXPECT_EQ(PixelAt(c.hwnd, c.x, c.y), c.color) << "pressed " << c.x << "," << c.y;
  }
  EXPECT_FALSE(ctlColorKinds_.empty());
  DeleteObject(ctlColorBrush_);
}

TEST_F(ButtonControlTest, CheckBoxesDrawOnTheParentsBrushWithAnXWhenChecked) {
  const COLORREF background = RGB(0, 128, 0);
  ctlColorBrush_ = CreateSolidBrush(background);
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const HWND box = Make(BS_AUTOCHECKBOX, "Check", 20, 20, 120, 21);
  const int top = (21 - 13) / 2;
  EXPECT_EQ(PixelAt(box, 0, top), frame);
  EXPECT_EQ(PixelAt(box, 12, top + 12), frame);
  EXPECT_EQ(PixelAt(box, 6, top + 6), window);
  EXPECT_EQ(PixelAt(box, 6, 0), background);
  EXPECT_EQ(PixelAt(box, 115, 10), background);
  SendMessage(box, BM_SETCHECK, 1, 0);
  for (int i = 1; i < 12; ++i) {
    EXPECT_EQ(PixelAt(box, i, top + i), frame) << i;
    EXPECT_EQ(PixelAt(box, 12 - i, top + i), frame) << i;
  }
  EXPECT_EQ(PixelAt(box, 6, top + 2), window);
  for (WORD kind : ctlColorKinds_) EXPECT_EQ(kind, CTLCOLOR_BTN);
  DeleteObject(ctlColorBrush_);
}

}  // namespace
