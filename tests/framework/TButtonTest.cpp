// Push buttons of the platform's BUTTON class under the framework: their window, clicks that
// reach the parent's child-id response, owner drawing by item action, and a dialog built in
// code whose OK and Cancel buttons end it.
#include "ProbeLog.h"

#include "framework/TApplication.h"
#include "framework/TButton.h"
#include "framework/TDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestDialogResources.h"

#include <functional>

#include "support/UserTestKit.h"

namespace {

// Input as the user gives it on the headless display; presses a second apart on its
// virtual clock, so that no two make a double click.
void MouseDown(POINT screen) {
  testkit::Display().AdvanceClock(1000);
  testkit::Display().MoveMouse(screen.x, screen.y);
  testkit::Display().PressButton();
}

void MouseUp(POINT screen) {
  testkit::Display().AdvanceClock(10);
  testkit::Display().MoveMouse(screen.x, screen.y);
  testkit::Display().ReleaseButton();
}

void Click(POINT screen) {
  MouseDown(screen);
  MouseUp(screen);
}

POINT CenterOnScreen(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  POINT center{client.right / 2, client.bottom / 2};
  ClientToScreen(hwnd, &center);
  return center;
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// Records the mouse messages it sees and passes them on, as a launcher button does.
class TWatchedButton : public TButton {
 public:
  using TButton::TButton;

 protected:
  void WMMouse(TMessage& msg) {
    probe::Record("button", msg.Message);
    DefWndProc(msg);
  }

  DECLARE_RESPONSES(TWatchedButton);
};

// clang-format off
DEFINE_RESPONSES(TWatchedButton, TButton,
                 ON_MESSAGE(WM_LBUTTONDOWN, WMMouse),
                 ON_MESSAGE(WM_LBUTTONUP, WMMouse));
// clang-format on

class TOwnerDrawnButton : public TButton {
 public:
  TOwnerDrawnButton(TWindowsObject* parent, int id)
      : TButton(parent, id, "", 10, 50, 42, 42, FALSE) {
    Attr.Style |= BS_OWNERDRAW;
  }
  void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override { Record("draw entire", drawInfo); }
  void ODASelect(DRAWITEMSTRUCT& drawInfo) override { Record("select", drawInfo); }

 private:
  void Record(const std::string& what, DRAWITEMSTRUCT& drawInfo) {
    probe::Record(what + ", selected " + std::to_string((drawInfo.itemState & ODS_SELECTED) != 0));
  }
};

class TButtonParent : public TWindow {
 public:
  TButtonParent() : TWindow(nullptr, "parent") {}
  void DrawItem(DRAWITEMSTRUCT& drawInfo) override {
    probe::Record("parent DrawItem, action " + std::to_string(drawInfo.itemAction));
  }

 protected:
  void ButtonClicked(TMessage& msg) {
    probe::Record("parent child " + std::to_string(msg.WParam) + ", code " +
                  std::to_string(msg.LP.Hi));
  }

  DECLARE_RESPONSES(TButtonParent);
};

// clang-format off
DEFINE_RESPONSES(TButtonParent, TWindow,
                 ON_CHILD_ID(101, ButtonClicked),
                 ON_CHILD_ID(102, ButtonClicked));
// clang-format on

class TButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    probe::Events().clear();
    parent_.Attr.X = 100;
    parent_.Attr.Y = 100;
    parent_.Attr.W = 300;
    parent_.Attr.H = 200;
  }

  void CreateAndShow() {
    ASSERT_TRUE(parent_.Create());
    parent_.Show(SW_SHOW);
    Pump();
  }

  TButtonParent parent_;
};

TEST_F(TButtonTest, ButtonWindowIsOfTheButtonClassWithItsStyleTextAndPlace) {
  auto* plain = new TButton(&parent_, 101, "&Add", 10, 20, 80, 24, FALSE);
  auto* preferred = new TButton(&parent_, 102, "OK", 100, 20, 80, 24, TRUE);
  CreateAndShow();

  const DWORD common = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
  for (auto [button, kind] : {std::pair{plain, BS_PUSHBUTTON}, {preferred, BS_DEFPUSHBUTTON}}) {
    char className[16] = {};
    ::GetClassName(button->HWindow, className, sizeof className);
    EXPECT_STREQ(className, "BUTTON");
    EXPECT_EQ(GetWindowLong(button->HWindow, GWL_STYLE) & (common | 0x0F), common | kind);
    EXPECT_EQ(GetDlgCtrlID(button->HWindow), button->Attr.Id);
    char text[16] = {};
    GetWindowText(button->HWindow, text, sizeof text);
    EXPECT_EQ(text, button->Title);
  }
  RECT rect;
  GetWindowRect(plain->HWindow, &rect);
  MapWindowPoints(0, parent_.HWindow, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right - rect.left, 80);
  EXPECT_EQ(rect.bottom - rect.top, 24);
}

TEST_F(TButtonTest, ClickReachesTheObjectFirstAndThenTheParentsChildIdResponse) {
  auto* button = new TWatchedButton(&parent_, 101, "Go", 10, 20, 80, 24, FALSE);
  CreateAndShow();

  Click(CenterOnScreen(button->HWindow));
  Pump();

  EXPECT_EQ(probe::Log({WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<std::string>{"button WM_LBUTTONDOWN", "button WM_LBUTTONUP",
                                      "parent child 101, code 0"}));
}

TEST_F(TButtonTest, OwnerDrawnButtonDrawsByItemActionAndLeavesFocusToTheParent) {
  auto* button = new TOwnerDrawnButton(&parent_, 103);
  CreateAndShow();
  ASSERT_EQ(GetWindowLong(button->HWindow, GWL_STYLE) & 0x0F, BS_OWNERDRAW);
  EXPECT_EQ(probe::Log({}), std::vector<std::string>{"draw entire, selected 0"});

  probe::Events().clear();
  POINT center = CenterOnScreen(button->HWindow);
  MouseDown(center);
  Pump();
  std::vector<std::string> pressed = probe::Log({});
  MouseUp(center);
  Pump();

  EXPECT_THAT(pressed, testing::Contains("select, selected 1"));
  EXPECT_THAT(pressed, testing::Contains("parent DrawItem, action 4"));
  EXPECT_EQ(probe::Log({}).back(), "select, selected 0");
}

// A dialog whose buttons are window objects built in code, created in its set-up.
class TTwoButtonDialog : public TDialog {
 public:
  explicit TTwoButtonDialog(TWindowsObject* parent) : TDialog(parent, "TWOBUTTONS") {
    static const bool registered = [] {
      testkit::RegisterTestDialogs();
      return true;
    }();
    (void)registered;
    ok = new TButton(this, IDOK, "OK", 10, 10, 80, 24, TRUE);
    cancel = new TButton(this, IDCANCEL, "Cancel", 100, 10, 80, 24, FALSE);
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    MoveWindow(HWindow, 150, 150, 220, 100, TRUE);
    if (onSetup) onSetup(*this);
  }

  TButton* ok;
  TButton* cancel;
  std::function<void(TTwoButtonDialog&)> onSetup;
};

TEST_F(TButtonTest, DialogBuiltInCodeEndsByItsButtons) {
  CreateAndShow();
  TApplication app("Probe", 1, 0, "", SW_SHOW);

  for (int expected : {IDOK, IDCANCEL}) {
    auto* dialog = new TTwoButtonDialog(&parent_);
    dialog->onSetup = [expected](TTwoButtonDialog& d) {
      // Queued now, taken by the dialog's loop once the dialog is shown.
      Click(CenterOnScreen(expected == IDOK ? d.ok->HWindow : d.cancel->HWindow));
    };
    EXPECT_EQ(app.ExecDialog(dialog), expected);
  }
}

}  // namespace
