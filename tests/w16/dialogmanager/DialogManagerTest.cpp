// The dialog manager: creation from a template, WM_INITDIALOG and the first focus, the
// keyboard interface, the default push button, modal runs and their results.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/ResourceRegistry.h"
#include "support/ControlsTestSupport.h"
#include "support/DialogTestSupport.h"
#include "support/MessageSpy.h"
#include "support/TestDialogResources.h"
#include "support/UserTestKit.h"

namespace {

using namespace dialog_test;
using controls_test::ScriptedOwner;
using testkit::TextOf;
using Step = ScriptedOwner::Step;

class DialogManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTemplates();
    ProcLog().clear();
  }
  void TearDown() override {
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
  }

  HWND Open(LPARAM param = 0) {
    dialog_ = CreateDialogParam(1, "NAVIGATION", owner_.Hwnd(), LoggingDialogProc, param);
    EXPECT_NE(dialog_, 0);
    ShowWindow(dialog_, SW_SHOW);
    PumpDialog(dialog_);
    return dialog_;
  }

  int FocusId() const { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }
  bool IsDefault(int id) const {
    return (GetWindowLong(GetDlgItem(dialog_, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
  }

  ScriptedOwner owner_;
  HWND dialog_ = 0;
};

TEST_F(DialogManagerTest, ControlsAreMadeInTemplateOrderWithTheDialogFontThenInitDialog) {
  MessageSpy spy;
  const HWND dialog = CreateDialogParam(1, "NAVIGATION", owner_.Hwnd(), LoggingDialogProc, 77);
  ASSERT_NE(dialog, 0);
  dialog_ = dialog;

  std::vector<int> ids;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    ids.push_back(GetDlgCtrlID(c));
  }
  EXPECT_EQ(ids, (std::vector<int>{kLabel, kEdit, kCheck, kGroupBox, kRadio1, kRadio2, kRadio3,
                                   kRadio4, kOk, kCancel, kHidden, kApply}));

  // Each control is created and given the font before the next one; WM_INITDIALOG comes
  // after the last, then the focus goes to the first tab stop.
  const auto sequence = spy.Sequence({WM_CREATE, WM_SETFONT, WM_INITDIALOG, WM_SETFOCUS});
  ASSERT_GE(sequence.size(), 3u);
  EXPECT_EQ(sequence[0], std::make_pair(dialog, UINT(WM_CREATE)));
  EXPECT_EQ(sequence[1], std::make_pair(dialog, UINT(WM_SETFONT)));
  std::size_t i = 2;
  for (int id : ids) {
    const HWND control = GetDlgItem(dialog, id);
    EXPECT_EQ(sequence.at(i++), std::make_pair(control, UINT(WM_CREATE))) << id;
    EXPECT_EQ(sequence.at(i++), std::make_pair(control, UINT(WM_SETFONT))) << id;
  }
  EXPECT_EQ(sequence.at(i++), std::make_pair(dialog, UINT(WM_INITDIALOG)));
  EXPECT_EQ(sequence.at(i), std::make_pair(GetDlgItem(dialog, kEdit), UINT(WM_SETFOCUS)));
  const w16::HookedMessage* init = spy.First(dialog, WM_INITDIALOG);
  EXPECT_EQ(init->lParam, 77);
  EXPECT_EQ(init->wParam, GetDlgItem(dialog, kEdit));

  // One font for all, the one the dialog reports.
  const HFONT font = HFONT(SendMessage(dialog, WM_GETFONT, 0, 0));
  EXPECT_NE(font, 0);
  EXPECT_EQ(HFONT(SendDlgItemMessage(dialog, kCheck, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(HFONT(SendDlgItemMessage(dialog, kEdit, WM_GETFONT, 0, 0)), font);
}

TEST_F(DialogManagerTest, ControlsArePlacedInDialogUnitsOfTheTemplateFont) {
  const HWND dialog = Open();
  // The edit field's place (40, 4) and size (100, 12) in dialog units, each converted
  // by itself as the control is created.
  RECT place{40, 4, 100, 12};
  MapDialogRect(dialog, &place);
  RECT actual;
  GetWindowRect(GetDlgItem(dialog, kEdit), &actual);
  MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&actual), 2);
  EXPECT_EQ(actual.left, place.left);
  EXPECT_EQ(actual.top, place.top);
  EXPECT_EQ(actual.right - actual.left, place.right);
  EXPECT_EQ(actual.bottom - actual.top, place.bottom);
  // "Helv" 8 has the base units of Windows' 8-point dialog font at 96 dpi, 6 x 13, and is
  // narrower than the system font.
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  EXPECT_EQ(units.right, 6);
  EXPECT_EQ(units.bottom, 13);
  EXPECT_LT(units.right, LOWORD(GetDialogBaseUnits()));
  RECT client;
  GetClientRect(dialog, &client);
  RECT size{0, 0, 200, 120};
  MapDialogRect(dialog, &size);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
}

TEST_F(DialogManagerTest, KeyboardMovesTheFocusOverTabStopsGroupsAndMnemonics) {
  struct Row {
    const char* key;
    int focus;  // the control with the focus after the key
  };
  const Row rows[] = {
      {"Tab", kCheck},
      {"Tab", kRadio1},
      {"Tab", kOk},
      {"Tab", kCancel},
      {"Tab", kEdit},  // the hidden and the disabled buttons are skipped; round
                       // again
      {"S-Tab", kCancel},
      {"S-Tab", kOk},
      {"S-Tab", kRadio1},
      {"Down", kRadio2},
      {"Down", kRadio4},  // the disabled one is skipped
      {"Down", kRadio1},  // round within the group
      {"Up", kRadio4},
      {"Right", kRadio1},
      {"A-n", kEdit},  // a label's mnemonic
      {"n", kEdit},    // typed into the field: no mnemonic there
      {"A-c", kCheck},
      {"A-o", kRadio1},  // a group box's mnemonic
      {"2", kRadio2},    // a mnemonic without Alt where the focus takes no characters
      {"A-h", kRadio2},  // hidden: nothing
      {"A-a", kRadio2},  // disabled: nothing
  };
  const HWND dialog = Open();
  ASSERT_EQ(FocusId(), kEdit);
  for (const Row& row : rows) {
    Press(row.key);
    PumpDialog(dialog);
    EXPECT_EQ(FocusId(), row.focus) << "after " << row.key;
  }
  EXPECT_EQ(TextOf(GetDlgItem(dialog, kEdit)), "n");
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 1u);  // Alt+C pressed it
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio1), 0u);
}

// Check boxes whose texts test the mnemonic search: two share one letter, one escapes its
// ampersands around a mnemonic, one has only an escaped ampersand and no mnemonic.
enum MnemonicId : int {
  kAlpha = IDC_MNEMONICALPHA,
  kAlso = IDC_MNEMONICALSO,
  kChips = IDC_MNEMONICCHIPS,
  kSalt = IDC_MNEMONICSALT
};

void RegisterMnemonicTemplate() {
  static const bool registered = [] {
    testkit::RegisterTestDialogs();
    return true;
  }();
  (void)registered;
}

// The search for a mnemonic starts after the focused control and comes round to the focused
// control itself, so a letter shared by two controls alternates between them and a focused
// control answers its own letter; "&&" is an ampersand, never a mnemonic.
TEST_F(DialogManagerTest, AMnemonicIsSearchedFromTheNextControlRoundToTheFocusedOne) {
  struct Row {
    const char* key;
    int focus;
    const char* checked;  // Alpha, Also, Chips, Salt
  };
  const Row rows[] = {
      {"A-a", kAlso, "0100"},   // the next control with the letter, not the focused one
      {"A-a", kAlpha, "1100"},  // round the end to the first
      {"A-c", kChips, "1110"},  // the mnemonic after an escaped ampersand
      {"A-s", kChips, "1110"},  // "&&Salt" has none
      {"A-c", kChips, "1100"},  // the focused control's own mnemonic presses it again
      {"c", kChips, "1110"},    // without Alt where the focus takes no characters
  };
  RegisterMnemonicTemplate();
  dialog_ = CreateDialogParam(1, "MNEMONICS", owner_.Hwnd(), LoggingDialogProc, 0);
  ASSERT_NE(dialog_, 0);
  ShowWindow(dialog_, SW_SHOW);
  PumpDialog(dialog_);
  ASSERT_EQ(FocusId(), kAlpha);
  for (const Row& row : rows) {
    Press(row.key);
    PumpDialog(dialog_);
    std::string checked;
    for (int id : {kAlpha, kAlso, kChips, kSalt}) {
      checked += IsDlgButtonChecked(dialog_, id) ? '1' : '0';
    }
    EXPECT_EQ(FocusId(), row.focus) << "after " << row.key;
    EXPECT_EQ(checked, row.checked) << "after " << row.key;
  }
}

TEST_F(DialogManagerTest, TabIntoAnEditFieldSelectsItsText) {
  const HWND dialog = Open();
  SetDlgItemText(dialog, kEdit, "hello");
  Press("Tab");
  Press("S-Tab");
  PumpDialog(dialog);
  ASSERT_EQ(FocusId(), kEdit);
  EXPECT_EQ(SendDlgItemMessage(dialog, kEdit, EM_GETSEL, 0, 0), MAKELPARAM(0, 5));
}

TEST_F(DialogManagerTest, TheThickBorderFollowsTheFocusAmongPushButtons) {
  const HWND dialog = Open();
  EXPECT_TRUE(IsDefault(kOk));
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(IDOK, DC_HASDEFID));
  struct Row {
    const char* key;
    bool okThick;
    bool cancelThick;
  };
  const Row rows[] = {
      {"Tab", true, false},  // check box
      {"Tab", true, false},  // radio
      {"Tab", true, false},  // OK
      {"Tab", false, true},  // Cancel has the focus and the border
      {"Tab", true, false},  // the edit field: back to the default one
  };
  for (const Row& row : rows) {
    Press(row.key);
    PumpDialog(dialog);
    EXPECT_EQ(IsDefault(kOk), row.okThick) << FocusId();
    EXPECT_EQ(IsDefault(kCancel), row.cancelThick) << FocusId();
  }
  // From Cancel back to the field: Cancel loses the border before OK takes it again.
  Press("S-Tab");
  PumpDialog(dialog);
  MessageSpy spy;
  Press("Tab");
  PumpDialog(dialog);
  const HWND ok = GetDlgItem(dialog, kOk);
  const HWND cancel = GetDlgItem(dialog, kCancel);
  EXPECT_EQ(spy.Sequence({BM_SETSTYLE}),
            (std::vector<std::pair<HWND, UINT>>{{cancel, BM_SETSTYLE}, {ok, BM_SETSTYLE}}));
  EXPECT_EQ(spy.First(cancel, BM_SETSTYLE)->wParam, BS_PUSHBUTTON);
  EXPECT_EQ(spy.First(ok, BM_SETSTYLE)->wParam, BS_DEFPUSHBUTTON);

  SendMessage(dialog, DM_SETDEFID, kCancel, 0);
  EXPECT_TRUE(IsDefault(kCancel));
  EXPECT_FALSE(IsDefault(kOk));
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(kCancel, DC_HASDEFID));
}

TEST_F(DialogManagerTest, ModalRunsEndByKeysAndCloseWithTheseResults) {
  struct Case {
    const char* name;
    std::vector<const char*> keys;  // one step each; the last ends the dialog
    int result;
  };
  const std::vector<Case> cases = {
      {"Enter in the field presses the default button", {"Enter"}, IDOK},
      {"Esc is Cancel", {"Esc"}, IDCANCEL},
      {"Enter on a focused push button presses it", {"S-Tab", "Enter"}, IDCANCEL},
      {"Space on the focused default button", {"S-Tab", "S-Tab", " "}, IDOK},
      {"Close from the system menu is Cancel", {"close"}, IDCANCEL},
  };
  for (const Case& c : cases) {
    std::vector<Step> steps;
    for (const char* key : c.keys) {
      steps.push_back([key](HWND dialog) {
        if (std::string(key) == "close") {
          PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
          Press(key);
        }
      });
    }
    owner_.Script(steps);
    EXPECT_EQ(DialogBox(1, "NAVIGATION", owner_.Hwnd(), LoggingDialogProc), c.result) << c.name;
    EXPECT_TRUE(owner_.ScriptDone()) << c.name;
    EXPECT_TRUE(IsWindowEnabled(owner_.Hwnd())) << c.name;
  }
}

// Esc sends IDCANCEL whether or not the dialog has a button of that id, and Enter the
// default id: a dialog with neither button still ends by the keyboard.
TEST_F(DialogManagerTest, EscAndEnterEndADialogWithoutCancelOrOkButtons) {
  RegisterMnemonicTemplate();
  for (const auto& [key, result] : {std::pair{"Esc", IDCANCEL}, std::pair{"Enter", IDOK}}) {
    owner_.Script({[key = key](HWND dialog) {
      EXPECT_EQ(GetDlgItem(dialog, IDOK), 0);
      EXPECT_EQ(GetDlgItem(dialog, IDCANCEL), 0);
      Press(key);
    }});
    EXPECT_EQ(DialogBox(1, "MNEMONICS", owner_.Hwnd(), LoggingDialogProc), result) << key;
    EXPECT_TRUE(owner_.ScriptDone()) << key;
  }
}

TEST_F(DialogManagerTest, EnterOnADisabledDefaultButtonDoesNothing) {
  owner_.Script({[](HWND dialog) {
                   SendMessage(dialog, DM_SETDEFID, kApply, 0);
                   Press("Enter");
                 },
                 [](HWND dialog) {
                   EXPECT_TRUE(IsWindow(dialog));
                   Press("Esc");
                 }});
  EXPECT_EQ(DialogBox(1, "NAVIGATION", owner_.Hwnd(), LoggingDialogProc), IDCANCEL);
}

TEST_F(DialogManagerTest, TheOwnerIsDisabledWhileRunningAndEnabledBeforeTheDialogGoes) {
  HWND dialogWindow = 0;
  bool ownerEnabledAtDestroy = false;
  owner_.handler = [&](const controls_test::Received& r) -> std::optional<LRESULT> {
    if (r.message == WM_ENABLE && r.wParam && IsWindow(dialogWindow)) {
      ownerEnabledAtDestroy = true;  // enabled while the dialog still exists
    }
    return std::nullopt;
  };
  owner_.Script({[&](HWND dialog) {
    dialogWindow = dialog;
    EXPECT_FALSE(IsWindowEnabled(owner_.Hwnd()));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner_.Hwnd());
    EXPECT_EQ(GetActiveWindow(), dialog);
    Press("Esc");
  }});
  EXPECT_EQ(DialogBox(1, "NAVIGATION", owner_.Hwnd(), LoggingDialogProc), IDCANCEL);
  EXPECT_TRUE(ownerEnabledAtDestroy);
  EXPECT_FALSE(IsWindow(dialogWindow));
  EXPECT_EQ(GetActiveWindow(), owner_.Hwnd());
}

// Three dialogs over each other and a message box over the third: each level disables the
// one below and gives it back when it ends.
TEST_F(DialogManagerTest, FourModalLevelsNest) {
  static std::vector<std::string> events;
  events.clear();
  static HWND levels[3];
  struct Level {
    static BOOL CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_INITDIALOG) {
        levels[lParam] = dialog;
        return TRUE;
      }
      if (message == WM_ENTERIDLE) {  // the script runs in the test's owner window
        SendMessage(GetWindow(dialog, GW_OWNER), message, wParam, lParam);
        return TRUE;
      }
      if (message == WM_COMMAND && wParam == IDOK) {
        int level = 0;
        while (levels[level] != dialog) ++level;
        if (level < 2) {
          const int inner = DialogBoxParam(1, "NAVIGATION", dialog, Proc, level + 1);
          events.push_back("level " + std::to_string(level + 1) + " gave " + std::to_string(inner));
          events.push_back(std::string("level ") + std::to_string(level) + " enabled " +
                           std::to_string(IsWindowEnabled(dialog)));
        } else {
          const int answer = MessageBox(dialog, "Deepest", "Four", MB_OKCANCEL);
          events.push_back("box gave " + std::to_string(answer));
          events.push_back("level 2 enabled " + std::to_string(IsWindowEnabled(dialog)));
        }
        EndDialog(dialog, 100 + level);
        return TRUE;
      }
      if (message == WM_COMMAND && wParam == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
  };
  const Step enter = [](HWND) { Press("Enter"); };
  owner_.Script({enter, enter, enter, [](HWND box) {
                   // The message box is up over the disabled dialogs.
                   for (HWND level : levels) EXPECT_FALSE(IsWindowEnabled(level));
                   EXPECT_EQ(GetWindow(box, GW_OWNER), levels[2]);
                   Press("Esc");
                 }});
  EXPECT_EQ(DialogBoxParam(1, "NAVIGATION", owner_.Hwnd(), Level::Proc, 0), 100);
  EXPECT_EQ(events, (std::vector<std::string>{"box gave 2", "level 2 enabled 1", "level 2 gave 102",
                                              "level 1 enabled 1", "level 1 gave 101",
                                              "level 0 enabled 1"}));
  EXPECT_TRUE(IsWindowEnabled(owner_.Hwnd()));
}

// The run still answers what EndDialog said when the window goes before the loop sees it.
TEST_F(DialogManagerTest, ADialogDestroyedDuringItsRunGivesItsResult) {
  const std::vector<std::pair<Step, int>> cases = {
      {[](HWND dialog) {
         EndDialog(dialog, 42);
         DestroyWindow(dialog);
       },
       42},
      {[](HWND dialog) { DestroyWindow(dialog); }, IDCANCEL},
  };
  for (const auto& [step, result] : cases) {
    owner_.Script({step});
    EXPECT_EQ(DialogBox(1, "NAVIGATION", owner_.Hwnd(), LoggingDialogProc), result);
    EXPECT_TRUE(IsWindowEnabled(owner_.Hwnd()));
  }
}

TEST_F(DialogManagerTest, QuitEndsTheRunAndStaysQueued) {
  owner_.Script({[](HWND) { PostQuitMessage(3); }});
  EXPECT_EQ(DialogBox(1, "NAVIGATION", owner_.Hwnd(), LoggingDialogProc), IDCANCEL);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3);
}

TEST_F(DialogManagerTest, MissingOrBrokenTemplatesMakeNoDialog) {
  EXPECT_EQ(CreateDialog(1, "NO SUCH", owner_.Hwnd(), LoggingDialogProc), 0);
  EXPECT_EQ(DialogBox(1, "NO SUCH", owner_.Hwnd(), LoggingDialogProc), -1);
  testkit::RegisterTestDialogs();
  const auto whole = w16::FindResourceData(w16::ResourceType::kDialog, "CUTSOURCE");
  ASSERT_TRUE(whole);
  static std::vector<BYTE> cut(whole->begin(), whole->end() - 3);
  w16::RegisterResource(w16::ResourceType::kDialog, "CUT", cut.data(), cut.size());
  EXPECT_EQ(CreateDialog(1, "CUT", owner_.Hwnd(), LoggingDialogProc), 0);
  EXPECT_TRUE(ProcLog().empty());
}

TEST_F(DialogManagerTest, ItemHelpersReadAndWriteControlsById) {
  const HWND dialog = Open();
  struct IntCase {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
  };
  const IntCase cases[] = {
      {"42", FALSE, 42, TRUE},   {"  7 ", FALSE, 7, TRUE},      {"-5", TRUE, UINT(-5), TRUE},
      {"-5", FALSE, 0, FALSE},   {"65535", FALSE, 65535, TRUE}, {"65536", FALSE, 0, FALSE},
      {"32768", TRUE, 0, FALSE}, {"12x", FALSE, 0, FALSE},      {"", FALSE, 0, FALSE},
  };
  for (const IntCase& c : cases) {
    SetDlgItemText(dialog, kEdit, c.text);
    BOOL translated = -1;
    EXPECT_EQ(GetDlgItemInt(dialog, kEdit, &translated, c.isSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  SetDlgItemInt(dialog, kEdit, UINT(-12), TRUE);
  EXPECT_EQ(TextOf(GetDlgItem(dialog, kEdit)), "-12");
  SetDlgItemInt(dialog, kEdit, 65000, FALSE);
  char text[16];
  EXPECT_EQ(GetDlgItemText(dialog, kEdit, text, sizeof text), 5);
  EXPECT_STREQ(text, "65000");
  EXPECT_EQ(GetDlgItemText(dialog, 999, text, sizeof text), 0);
  EXPECT_STREQ(text, "");

  CheckDlgButton(dialog, kCheck, 1);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 1u);
  CheckDlgButton(dialog, kCheck, 0);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 0u);
  CheckRadioButton(dialog, kRadio1, kRadio2, kRadio2);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio1), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 1u);
  CheckRadioButton(dialog, kRadio1, kRadio2, kRadio1);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio1), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 0u);
  EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, kApply), FALSE),
            GetDlgItem(dialog, kEdit));
  EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, kRadio2), TRUE),
            GetDlgItem(dialog, kRadio1));
}

}  // namespace
