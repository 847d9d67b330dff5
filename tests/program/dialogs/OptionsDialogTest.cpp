// The options dialog, opened from the bar's system menu: what it shows, what OK writes and
// when the bar is laid out again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "program/bar/BarFixture.h"
#include "res/resource.h"

namespace {

using bar_test::BarTest;

struct OptionsCase {
  std::string name;
  std::function<void(HWND dialog)> change;
  int key;
  short columns, showRun, confirm, confirmExit;
  short changed;
};

class OptionsDialogTest : public BarTest, public testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsDialogTest, OkWritesTheOptionsAndRaisesButtonsChangedOnlyForAChange) {
  const OptionsCase& c = GetParam();
  StartBar();
  BarOptions.Columns = 2;
  BarOptions.ShowRun = 1;
  BarOptions.Confirm = 5;  // a non-zero value other than 1 shows as checked
  BarOptions.ConfirmExit = 0;
  Script({[&](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_COLUMNS, CB_GETCOUNT, 0, 0), 24);
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_COLUMNS, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_SHOWRUN, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CONFIRM, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CONFIRMEXIT, BM_GETCHECK, 0, 0), 0);
    if (c.change) c.change(dialog);
    bar_test::Key(c.key);
  }});
  SendMessage(BarHwnd(), WM_SYSCOMMAND, IDM_OPTIONS, 0);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(BarOptions.Columns, c.columns);
  EXPECT_EQ(BarOptions.ShowRun, c.showRun);
  EXPECT_EQ(BarOptions.Confirm, c.confirm);
  EXPECT_EQ(BarOptions.ConfirmExit, c.confirmExit);
  EXPECT_EQ(ButtonsChanged, c.changed);
}

void Check(HWND dialog, int id, int state) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, state, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsDialogTest,
    testing::Values(OptionsCase{"NothingChanged", nullptr, VK_RETURN, 2, 1, 5, 0, 0},
                    OptionsCase{
                        "Columns",
                        [](HWND d) { SendDlgItemMessage(d, IDC_COLUMNS, CB_SETCURSEL, 5, 0); },
                        VK_RETURN, 6, 1, 5, 0, 1},
                    OptionsCase{"ShowRunOff", [](HWND d) { Check(d, IDC_SHOWRUN, 0); }, VK_RETURN,
                                2, 0, 5, 0, 1},
                    OptionsCase{"ConfirmOff", [](HWND d) { Check(d, IDC_CONFIRM, 0); }, VK_RETURN,
                                2, 1, 0, 0, 1},
                    OptionsCase{"ConfirmExitOn", [](HWND d) { Check(d, IDC_CONFIRMEXIT, 1); },
                                VK_RETURN, 2, 1, 5, 1, 1},
                    OptionsCase{"CancelledByEsc",
                                [](HWND d) {
                                  Check(d, IDC_SHOWRUN, 0);
                                  SendDlgItemMessage(d, IDC_COLUMNS, CB_SETCURSEL, 5, 0);
                                },
                                VK_ESCAPE, 2, 1, 5, 0, 0}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

}  // namespace
