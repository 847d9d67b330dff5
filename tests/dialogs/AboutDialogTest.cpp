// The About box, opened from the bar's system menu: centred, its caption and texts, and
// texts too long for their places cut.
#include "dialogs/TAboutDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "bar/BarFixture.h"
#include "framework/TApplication.h"
#include "res/resource.h"

namespace {

using bar_test::BarTest;

std::string TextOf(HWND window) {
  char text[300] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

TEST_F(BarTest, AboutOpensCentredWithTheProgramsNameVersionAndDate) {
  StartBar();
  Script({[](HWND dialog) {
    RECT rect;
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2);
    EXPECT_EQ(TextOf(dialog), "About Pelmora");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTNAME)), "Pelmora");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTVERSION)), "Version 1.2a");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTDATE)), "03/28/94");
    bar_test::Key(VK_RETURN);
  }});
  SendMessage(BarHwnd(), WM_SYSCOMMAND, IDM_ABOUT, 0);
  EXPECT_TRUE(ScriptDone());
}

// The box has an OK button only; Esc still closes it.
TEST_F(BarTest, AboutClosesByEnterAndByEsc) {
  StartBar();
  for (const auto& [key, result] : {std::pair{VK_RETURN, IDOK}, std::pair{VK_ESCAPE, IDCANCEL}}) {
    Script({[key = key](HWND) { bar_test::Key(key); }});
    EXPECT_EQ(Bar().GetApplication()->ExecDialog(
                  new TAboutDialog(&Bar(), "D2ABOUT", "Pelmora", "Version 1.2a", "03/28/94")),
              result);
    EXPECT_TRUE(ScriptDone());
  }
}

TEST_F(BarTest, AboutCutsTextsTooLongForTheirPlacesInTheTextsAndTheCaption) {
  StartBar();
  const std::string name(200, 'N');
  Script({[&](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "About " + name.substr(0, 128));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTNAME)), name.substr(0, 128));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTVERSION)), "Version 1.2a an");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTDATE)), "12/31/19");
    bar_test::Key(VK_RETURN);
  }});
  EXPECT_EQ(Bar().GetApplication()->ExecDialog(new TAboutDialog(
                &Bar(), "D2ABOUT", name.c_str(), "Version 1.2a and more", "12/31/1999")),
            IDOK);
  EXPECT_TRUE(ScriptDone());
}

}  // namespace
