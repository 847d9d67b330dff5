// Modal dialogs run through the application: how they end, what they return, their owner
// and the deletion of the dialog object.
#include "ProbeLog.h"

#include "framework/TApplication.h"
#include "framework/TDialog.h"
#include "framework/TWindow.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/TestDialogResources.h"

namespace {

constexpr HWND kSomeControl = 0x1234;

// The probe's template: an empty modal dialog frame.
void RegisterProbeTemplate() {
  static const bool registered = [] {
    testkit::RegisterTestDialogs();
    return true;
  }();
  (void)registered;
}

// A dialog that records its set-up, runs a test's action from it (typically posting what
// should end it) and whose consent to close is a switch.
class TProbeDialog : public TDialog {
 public:
  TProbeDialog(TWindowsObject* parent, std::function<void(TProbeDialog&)> onSetup)
      : TDialog(parent, "PROBE"), onSetup_(std::move(onSetup)) {}
  ~TProbeDialog() override { probe::Record("dialog deleted"); }

  void SetupWindow() override {
    probe::Record("setup");
    TDialog::SetupWindow();
    if (onSetup_) onSetup_(*this);
  }
  BOOL CanClose() override {
    probe::Record("CanClose");
    return agreeToClose;
  }

  bool agreeToClose = true;

 protected:
  // WM_USER: the dialog's window is destroyed from outside the dialog.
  void WMUser(TMessage&) { DestroyWindow(HWindow); }
  // WM_USER + 1: records whether the owner takes input.
  void WMUserOne(TMessage&) {
    probe::Record("owner enabled " + std::to_string(IsWindowEnabled(Parent->HWindow)));
  }

  DECLARE_RESPONSES(TProbeDialog);

 private:
  std::function<void(TProbeDialog&)> onSetup_;
};

// clang-format off
DEFINE_RESPONSES(TProbeDialog, TDialog,
                 ON_MESSAGE(WM_USER, WMUser),
                 ON_MESSAGE(WM_USER + 1, WMUserOne));
// clang-format on

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam = 0) {
  PostMessage(hwnd, message, wParam, lParam);
}

struct EndCase {
  const char* name;
  std::function<void(TProbeDialog&)> onSetup;
  int result;
  std::vector<std::string> log;
};

const EndCase kEndCases[] = {
    {"OkAsksCanClose",
     [](TProbeDialog& d) { Post(d.HWindow, WM_COMMAND, IDOK, MAKELPARAM(kSomeControl, 0)); },
     IDOK,
     {"setup", "CanClose", "dialog deleted"}},
    {"RefusedOkKeepsRunning",
     [](TProbeDialog& d) {
       d.agreeToClose = false;
       Post(d.HWindow, WM_COMMAND, IDOK, MAKELPARAM(kSomeControl, 0));
       Post(d.HWindow, WM_COMMAND, IDCANCEL, MAKELPARAM(kSomeControl, 0));
     },
     IDCANCEL,
     {"setup", "CanClose", "dialog deleted"}},
    {"CancelEndsWithoutAsking",
     [](TProbeDialog& d) {
       d.agreeToClose = false;
       Post(d.HWindow, WM_COMMAND, IDCANCEL, MAKELPARAM(kSomeControl, 0));
     },
     IDCANCEL,
     {"setup", "dialog deleted"}},
    {"CloseEndsWithCancel",
     [](TProbeDialog& d) {
       d.agreeToClose = false;
       Post(d.HWindow, WM_CLOSE, 0);
     },
     IDCANCEL,
     {"setup", "dialog deleted"}},
    // Enter and Esc in a dialog without an OK or Cancel button name no control.
    {"EnterWithoutAnOkButtonIsOk",
     [](TProbeDialog& d) { Post(d.HWindow, WM_COMMAND, IDOK, 0); },
     IDOK,
     {"setup", "CanClose", "dialog deleted"}},
    {"EscWithoutACancelButtonIsCancel",
     [](TProbeDialog& d) {
       d.agreeToClose = false;
       Post(d.HWindow, WM_COMMAND, IDCANCEL, 0);
     },
     IDCANCEL,
     {"setup", "dialog deleted"}},
    {"DestroyedWindowEndsTheRun",
     [](TProbeDialog& d) { Post(d.HWindow, WM_USER, 0); },
     IDCANCEL,
     {"setup", "dialog deleted"}},
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class DialogEndTest : public testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    RegisterProbeTemplate();
    probe::Events().clear();
    ASSERT_TRUE(owner_.Create());
    owner_.Show(SW_SHOW);
  }

  TApplication app_{"Probe", 1, 0, "", SW_SHOW};
  TWindow owner_{nullptr, "owner"};
};

TEST_P(DialogEndTest, ExecDialogReturnsHowTheDialogEndedAndDeletesIt) {
  const EndCase& c = GetParam();
  int result = app_.ExecDialog(new TProbeDialog(&owner_, c.onSetup));

  EXPECT_EQ(result, c.result);
  EXPECT_EQ(probe::Log({}), c.log);
  EXPECT_TRUE(IsWindowEnabled(owner_.HWindow));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogEndTest, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.name);
                         });

class TDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterProbeTemplate();
    probe::Events().clear();
  }

  TApplication app_{"Probe", 1, 0, "", SW_SHOW};
};

TEST_F(TDialogTest, QuitDuringTheRunEndsItAndReachesTheOuterLoop) {
  TWindow owner(nullptr, "owner");
  ASSERT_TRUE(owner.Create());

  int result = app_.ExecDialog(new TProbeDialog(&owner, [](TProbeDialog&) { PostQuitMessage(4); }));

  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner.HWindow));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 4);
}

TEST_F(TDialogTest, OwnerIsDisabledWhileTheDialogRuns) {
  TWindow owner(nullptr, "owner");
  ASSERT_TRUE(owner.Create());

  app_.ExecDialog(new TProbeDialog(&owner, [](TProbeDialog& d) {
    Post(d.HWindow, WM_USER + 1, 0);
    Post(d.HWindow, WM_CLOSE, 0);
  }));

  EXPECT_EQ(probe::Log({}),
            (std::vector<std::string>{"setup", "owner enabled 0", "dialog deleted"}));
  EXPECT_TRUE(IsWindowEnabled(owner.HWindow));
}

TEST_F(TDialogTest, OwnerDisabledBeforeTheRunStaysDisabled) {
  TWindow owner(nullptr, "owner");
  ASSERT_TRUE(owner.Create());
  EnableWindow(owner.HWindow, FALSE);

  app_.ExecDialog(new TProbeDialog(&owner, [](TProbeDialog& d) { Post(d.HWindow, WM_CLOSE, 0); }));

  EXPECT_FALSE(IsWindowEnabled(owner.HWindow));
}

TEST_F(TDialogTest, DialogIsAnOwnedPopupWhoseChildrenExistOnceSetupHasRun) {
  TWindow owner(nullptr, "owner");
  ASSERT_TRUE(owner.Create());
  HWND dialogWindow = 0;
  char caption[32] = {};

  auto* dialog = new TProbeDialog(&owner, [&](TProbeDialog& d) {
    dialogWindow = d.HWindow;
    EXPECT_TRUE(GetWindowLong(d.HWindow, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetWindow(d.HWindow, GW_OWNER), owner.HWindow);
    TWindowsObject* child = d.ChildWithId(5);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child->HWindow), d.HWindow);
    d.SetCaption("Properties");
    GetWindowText(d.HWindow, caption, sizeof caption);
    Post(d.HWindow, WM_CLOSE, 0);
  });
  auto* child = new TWindow(dialog, "child");
  child->Attr.Id = 5;
  app_.ExecDialog(dialog);

  EXPECT_STREQ(caption, "Properties");
  EXPECT_FALSE(IsWindow(dialogWindow));
}

}  // namespace
