// Dialog objects on templates: the template's controls exist in SetupWindow, their
// notifications reach child-id responses, answers of responses reach the dialog manager,
// and a dialog object's own window class.
#include "ProbeLog.h"

#include "framework/TApplication.h"
#include "framework/TDialog.h"
#include "framework/TWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/TestDialogResources.h"
#include "support/UserTestKit.h"

namespace {

constexpr int kField = IDC_FORMFIELD;

void RegisterTemplates() {
  static const bool registered = [] {
    testkit::RegisterTestDialogs();
    return true;
  }();
  (void)registered;
}

class TFormDialog : public TDialog {
 public:
  TFormDialog(TWindowsObject* parent, LPCSTR name, std::function<void(TFormDialog&)> onSetup)
      : TDialog(parent, name), onSetup_(std::move(onSetup)) {}

  void SetupWindow() override {
    TDialog::SetupWindow();
    probe::Record("setup, field " + std::to_string(GetDlgItem(HWindow, kField) != 0));
    if (onSetup_) onSetup_(*this);
  }
  BOOL CanClose() override {
    char text[32] = {};
    GetDlgItemText(HWindow, kField, text, sizeof text);
    probe::Record(std::string("CanClose, field ") + text);
    return TRUE;
  }
  LPCSTR GetClassName() override { return className; }

  LPCSTR className = nullptr;

 protected:
  void FieldNotice(TMessage& msg) { probe::Record("field " + std::to_string(msg.LP.Hi)); }
  void WMCtlColor(TMessage& msg) {
    if (msg.LP.Hi == CTLCOLOR_STATIC) {
      msg.Result = GetStockObject(LTGRAY_BRUSH);
    } else {
      DefWndProc(msg);
    }
  }

  DECLARE_RESPONSES(TFormDialog);

 private:
  std::function<void(TFormDialog&)> onSetup_;
};

// clang-format off
DEFINE_RESPONSES(TFormDialog, TDialog,
                 ON_CHILD_ID(kField, FieldNotice),
                 ON_MESSAGE(WM_CTLCOLOR, WMCtlColor));
// clang-format on

class TDialogTemplateTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTemplates();
    probe::Events().clear();
    ASSERT_TRUE(owner_.Create());
    owner_.Show(SW_SHOW);
  }

  TApplication app_{"Probe", 1, 0, "", SW_SHOW};
  TWindow owner_{nullptr, "owner"};
};

TEST_F(TDialogTemplateTest, TypingAndEnterReachTheResponsesOfTheDialogObject) {
  const int result = app_.ExecDialog(new TFormDialog(&owner_, "FORM", [](TFormDialog&) {
    testkit::Display().TypeKey('X');
    testkit::Display().TypeKey(VK_RETURN);
  }));
  EXPECT_EQ(result, IDOK);
  // The field has the focus from the start (its EN_SETFOCUS), takes the key, and Enter
  // presses the default OK, which asks CanClose after the change.
  const auto log = probe::Log({});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "setup, field 1");
  EXPECT_NE(std::find(log.begin(), log.end(), "field " + std::to_string(EN_SETFOCUS)), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "field " + std::to_string(EN_CHANGE)), log.end());
  const auto changed = std::find(log.begin(), log.end(), "field " + std::to_string(EN_CHANGE));
  EXPECT_NE(std::find(changed, log.end(), "CanClose, field x"), log.end());
}

TEST_F(TDialogTemplateTest, ResponseAnswersReachTheDialogManagerAndTheRestGetsItsDefaults) {
  HBRUSH staticBrush = 0;
  HBRUSH editBrush = 0;
  app_.ExecDialog(new TFormDialog(&owner_, "FORM", [&](TFormDialog& d) {
    const HDC dc = GetDC(d.HWindow);
    staticBrush = HBRUSH(SendMessage(d.HWindow, WM_CTLCOLOR, dc, MAKELPARAM(0, CTLCOLOR_STATIC)));
    editBrush = HBRUSH(SendMessage(d.HWindow, WM_CTLCOLOR, dc, MAKELPARAM(0, CTLCOLOR_EDIT)));
    ReleaseDC(d.HWindow, dc);
    PostMessage(d.HWindow, WM_CLOSE, 0, 0);
  }));
  EXPECT_EQ(staticBrush, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
  EXPECT_NE(editBrush, 0);
  EXPECT_NE(editBrush, staticBrush);
}

TEST_F(TDialogTemplateTest, ADialogObjectsOwnClassIsRegisteredOnFirstUse) {
  WNDCLASS info{};
  ASSERT_FALSE(GetClassInfo(1, "PROBEDLGCLASS", &info));
  char className[32] = {};
  auto* dialog = new TFormDialog(&owner_, "OWNCLASS", [&](TFormDialog& d) {
    GetClassName(d.HWindow, className, sizeof className);
    PostMessage(d.HWindow, WM_CLOSE, 0, 0);
  });
  dialog->className = "PROBEDLGCLASS";
  EXPECT_EQ(app_.ExecDialog(dialog), IDCANCEL);
  EXPECT_STREQ(className, "PROBEDLGCLASS");
  ASSERT_TRUE(GetClassInfo(1, "PROBEDLGCLASS", &info));
  EXPECT_EQ(info.lpfnWndProc, &DefDlgProc);
  EXPECT_GE(info.cbWndExtra, DLGWINDOWEXTRA);
}

TEST_F(TDialogTemplateTest, AMissingTemplateFailsTheRun) {
  EXPECT_EQ(app_.ExecDialog(new TFormDialog(&owner_, "NO SUCH", nullptr)), -1);
  EXPECT_TRUE(IsWindowEnabled(owner_.HWindow));
}

}  // namespace

namespace {

// A modeless dialog in the application's loop: Cancel ends the loop; typing into the field
// would end it too, had the keys not reached the dialog's keyboard interface.
class TModelessDialog : public TDialog {
 public:
  explicit TModelessDialog(TWindowsObject* parent) : TDialog(parent, "FORM") {}

 protected:
  void CancelAndQuit(TMessage&) {
    probe::Record("cancel, focus on " + std::to_string(GetDlgCtrlID(GetFocus())));
    PostQuitMessage(0);
  }
  void FieldNotice(TMessage& msg) {
    if (msg.LP.Hi != EN_CHANGE) return;
    probe::Record("typed");
    PostQuitMessage(0);
  }

  DECLARE_RESPONSES(TModelessDialog);
};

// clang-format off
DEFINE_RESPONSES(TModelessDialog, TDialog,
                 ON_CHILD_ID(IDCANCEL, CancelAndQuit),
                 ON_CHILD_ID(kField, FieldNotice));
// clang-format on

class TLoopApp : public TApplication {
 public:
  TLoopApp() : TApplication("Probe", 1, 0, "", SW_SHOW) {}
  using TApplication::MessageLoop;
};

TEST(TModelessDialogTest, TheApplicationsLoopGivesModelessDialogsTheirKeyboard) {
  RegisterTemplates();
  probe::Events().clear();
  TLoopApp app;
  TWindow owner(nullptr, "owner");
  ASSERT_TRUE(owner.Create());
  auto* dialog = new TModelessDialog(&owner);
  ASSERT_TRUE(dialog->Create());
  dialog->Show(SW_SHOW);
  for (int key : {int(VK_TAB), int(VK_TAB), int(VK_RETURN), int('F')})
    testkit::Display().TypeKey(key);
  app.MessageLoop();
  EXPECT_EQ(probe::Log({}), (std::vector<std::string>{"cancel, focus on 2"}));
}

}  // namespace
