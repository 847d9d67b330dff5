// How dialogs and their controls look: the face and the colours WM_CTLCOLOR chooses, static
// icons, and the 3-D look that CTL3D switches on.
#include <w16/ctl3d.h>
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ControlsTestSupport.h"
#include "support/DialogTestSupport.h"
#include "support/TestDialogResources.h"
#include "support/UserTestKit.h"

namespace {

using controls_test::ScriptedOwner;
using testkit::Argb;

constexpr HINSTANCE kInstance = 1;
enum : int {
  kLabel = IDC_LOOKLABEL,
  kField = IDC_LOOKFIELD,
  kCheck = IDC_LOOKCHECK,
  kGroup = IDC_LOOKGROUP,
  kIcon = IDC_LOOKICON
};

// A red 32 × 32 icon.
std::string RedIconXpm() {
  std::string text = "\"32 32 1 1\", \"r c #FF0000\",\n";
  for (int y = 0; y < 32; ++y) text += "\"" + std::string(32, 'r') + "\",\n";
  return text;
}

void RegisterLookTemplate() {
  static const bool registered = [] {
    static const std::string red = RedIconXpm();
    w16::RegisterResource(w16::ResourceType::kIcon, "REDICON", red.c_str());
    testkit::RegisterTestDialogs();
    return true;
  }();
  (void)registered;
}

std::vector<UINT>& ColourKinds() {
  static std::vector<UINT> kinds;
  return kinds;
}
HBRUSH& AnswerBrush() {
  static HBRUSH brush = 0;
  return brush;
}

// Answers every WM_CTLCOLOR with the test's brush (when one is set) and a blue text.
BOOL CALLBACK ColouringProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_CTLCOLOR) {
    ColourKinds().push_back(HIWORD(lParam));
    if (!AnswerBrush()) return FALSE;
    SetTextColor(HDC(wParam), RGB(0, 0, 255));
    SetBkColor(HDC(wParam), RGB(0, 128, 0));
    return BOOL(AnswerBrush());
  }
  return FALSE;
}

class DialogLookTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterLookTemplate();
    ColourKinds().clear();
    AnswerBrush() = 0;
  }

  HWND Open() {
    dialog_ = CreateDialog(kInstance, "LOOK", owner_.Hwnd(), ColouringProc);
    EXPECT_NE(dialog_, 0);
    ShowWindow(dialog_, SW_SHOW);
    UpdateWindow(dialog_);
    SetFocus(owner_.Hwnd());  // no caret, no focus rectangle in the pictures
    dialog_test::PumpDialog(dialog_);
    shot_ = testkit::Shot(dialog_);
    return dialog_;
  }

  // The rectangle of a control, in the dialog window's surface.
  RECT Place(int id) const {
    RECT rect;
    GetWindowRect(GetDlgItem(dialog_, id), &rect);
    RECT frame;
    GetWindowRect(dialog_, &frame);
    OffsetRect(&rect, -frame.left, -frame.top);
    return rect;
  }
  uint32_t At(int x, int y) const { return shot_.Pixel(x, y); }

  ScriptedOwner owner_;
  HWND dialog_ = 0;
  w16::Surface shot_;
};

TEST_F(DialogLookTest, PlainDialogsHaveGreyFacesAndWhiteFields) {
  Open();
  const RECT field = Place(kField);
  const RECT check = Place(kCheck);
  const RECT group = Place(kGroup);
  EXPECT_EQ(At(field.left - 3, field.bottom + 3), Argb(GetSysColor(COLOR_BTNFACE)));  // the face
  EXPECT_EQ(At(field.right - 4, field.bottom - 3), Argb(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(At(field.left, field.top), Argb(GetSysColor(COLOR_WINDOWFRAME)));  // its border
  EXPECT_EQ(At(field.left - 1, field.top - 1), Argb(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(At(Place(kLabel).right - 2, Place(kLabel).bottom - 1),
            Argb(GetSysColor(COLOR_BTNFACE)));
  // The check box is a black square, the group box a black frame.
  const int boxTop = (check.top + check.bottom - 13) / 2;
  EXPECT_EQ(At(check.left, boxTop), Argb(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(At(group.left, group.bottom - 1), Argb(GetSysColor(COLOR_WINDOWFRAME)));
  // The icon named in the template, at the control's corner.
  EXPECT_EQ(At(Place(kIcon).left + 1, Place(kIcon).top + 1), 0xFFFF0000u);
}

TEST_F(DialogLookTest, Ctl3dGivesSunkenFieldsAndThreeDimensionalBoxes) {
  Ctl3dRegister(kInstance);
  Ctl3dAutoSubclass(kInstance);
  Open();
  const RECT field = Place(kField);
  const RECT check = Place(kCheck);
  const RECT group = Place(kGroup);
  EXPECT_EQ(At(field.left - 3, field.bottom + 3), Argb(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(At(field.left - 1, field.top - 1), Argb(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(At(field.right, field.bottom), Argb(GetSysColor(COLOR_BTNHIGHLIGHT)));
  const int boxTop = (check.top + check.bottom - 13) / 2;
  EXPECT_EQ(At(check.left, boxTop), Argb(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(At(check.left + 1, boxTop + 1), Argb(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(At(check.left + 12, boxTop + 12), Argb(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(At(group.left, group.bottom - 2), Argb(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(At(group.left + 1, group.bottom - 1), Argb(GetSysColor(COLOR_BTNHIGHLIGHT)));
  Ctl3dUnregister(kInstance);
}

TEST_F(DialogLookTest, EachControlAsksForItsColoursAndUsesTheAnswer) {
  AnswerBrush() = CreateSolidBrush(RGB(0, 128, 0));
  Open();
  for (UINT kind : {CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_EDIT, CTLCOLOR_BTN}) {
    EXPECT_NE(std::find(ColourKinds().begin(), ColourKinds().end(), kind), ColourKinds().end())
        << kind;
  }
  const uint32_t green = Argb(RGB(0, 128, 0));
  EXPECT_EQ(At(Place(kField).left - 3, Place(kField).bottom + 3), green);   // the face
  EXPECT_EQ(At(Place(kField).right - 4, Place(kField).bottom - 3), green);  // the field
  EXPECT_EQ(At(Place(kLabel).right - 2, Place(kLabel).bottom - 1), green);  // the label
  // The label's text is drawn in the answered text colour.
  bool blue = false;
  const RECT label = Place(kLabel);
  for (int y = label.top; y < label.bottom; ++y) {
    for (int x = label.left; x < label.right; ++x) blue = blue || At(x, y) == 0xFF0000FFu;
  }
  EXPECT_TRUE(blue);
  DeleteObject(AnswerBrush());
}

TEST_F(DialogLookTest, StaticIconsAreSetAndRead) {
  Open();
  const HWND icon = GetDlgItem(dialog_, kIcon);
  const HICON fromTemplate = HICON(SendMessage(icon, STM_GETICON, 0, 0));
  EXPECT_EQ(fromTemplate, LoadIcon(kInstance, "REDICON"));
  const HICON other = LoadIcon(0, IDI_HAND);
  EXPECT_EQ(HICON(SendMessage(icon, STM_SETICON, other, 0)), fromTemplate);
  EXPECT_EQ(HICON(SendMessage(icon, STM_GETICON, 0, 0)), other);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kLabel, STM_GETICON, 0, 0), 0);  // not an icon control
  RECT rect;
  GetClientRect(icon, &rect);
  EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYICON));
}

}  // namespace
