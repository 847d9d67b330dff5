// MessageBox: answers by keyboard and mouse, the owner disabled while it is up, its layout.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/ControlsTestSupport.h"
#include "support/UserTestKit.h"

namespace {

using controls_test::Click;
using controls_test::Key;
using controls_test::KeyDown;
using controls_test::KeyUp;
using controls_test::Pump;
using controls_test::ScreenCenter;
using controls_test::ScriptedOwner;
using testkit::TextOf;
using Step = ScriptedOwner::Step;

const Step kEnter = [](HWND) { Key(VK_RETURN); };

TEST(MessageBoxTest, AnswersByKeyboardAndMouse) {
  struct Case {
    std::string name;
    UINT type;
    std::vector<Step> steps;  // each one but the last must leave the box up
    int answer;
  };
  const std::vector<Case> cases = {
      {"Enter on OK", MB_OK, {kEnter}, IDOK},
      {"Esc on OK alone", MB_OK, {[](HWND) { Key(VK_ESCAPE); }}, IDOK},
      {"Enter on OK/Cancel", MB_OKCANCEL, {kEnter}, IDOK},
      {"Esc on OK/Cancel", MB_OKCANCEL, {[](HWND) { Key(VK_ESCAPE); }}, IDCANCEL},
      {"Enter with the second button default", MB_OKCANCEL | MB_DEFBUTTON2, {kEnter}, IDCANCEL},
      {"Enter with the third button default", MB_YESNOCANCEL | MB_DEFBUTTON3, {kEnter}, IDCANCEL},
      {"a default past the last button is the first", MB_YESNO | MB_DEFBUTTON3, {kEnter}, IDYES},
      {"Y", MB_YESNO, {[](HWND) { Key('Y'); }}, IDYES},
      {"N", MB_YESNO | MB_ICONQUESTION, {[](HWND) { Key('N'); }}, IDNO},
      {"Alt+N",
       MB_YESNO,
       {[](HWND) {
         KeyDown(VK_MENU);
         Key('N');
         KeyUp(VK_MENU);
       }},
       IDNO},
      {"Esc does nothing without a Cancel button",
       MB_YESNO,
       {[](HWND) { Key(VK_ESCAPE); }, [](HWND) { Key('N'); }},
       IDNO},
      {"WM_CLOSE does nothing without a Cancel button",
       MB_YESNO,
       {[](HWND box) { PostMessage(box, WM_CLOSE, 0, 0); }, [](HWND) { Key('Y'); }},
       IDYES},
      {"WM_CLOSE is Cancel",
       MB_RETRYCANCEL,
       {[](HWND box) { PostMessage(box, WM_CLOSE, 0, 0); }},
       IDCANCEL},
      {"A", MB_ABORTRETRYIGNORE, {[](HWND) { Key('A'); }}, IDABORT},
      {"R", MB_ABORTRETRYIGNORE, {[](HWND) { Key('R'); }}, IDRETRY},
      {"I", MB_ABORTRETRYIGNORE | MB_ICONSTOP, {[](HWND) { Key('I'); }}, IDIGNORE},
      {"Tab moves the default with the focus",
       MB_YESNO,
       {[](HWND) {
         Key(VK_TAB);
         Key(VK_RETURN);
       }},
       IDNO},
      {"Shift+Tab wraps backwards",
       MB_YESNOCANCEL,
       {[](HWND) {
         KeyDown(VK_SHIFT);
         Key(VK_TAB);
         KeyUp(VK_SHIFT);
         Key(VK_RETURN);
       }},
       IDCANCEL},
      {"Space presses the focused button",
       MB_OKCANCEL | MB_DEFBUTTON2,
       {[](HWND) { Key(VK_SPACE); }},
       IDCANCEL},
      {"a click on a button",
       MB_YESNOCANCEL | MB_ICONEXCLAMATION,
       {[](HWND box) { Click(ScreenCenter(GetDlgItem(box, IDNO))); }},
       IDNO},
      {"a click on the disabled owner does nothing",
       MB_OK | MB_ICONINFORMATION,
       {[](HWND box) { Click(ScreenCenter(GetWindow(box, GW_OWNER))); }, kEnter},
       IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedOwner owner;
    owner.Script(c.steps);
    EXPECT_EQ(MessageBox(owner.Hwnd(), "Are you sure?", "Question", c.type), c.answer);
    EXPECT_TRUE(owner.ScriptDone());
    EXPECT_TRUE(owner.LogOf(WM_LBUTTONDOWN).empty());
  }
}

TEST(MessageBoxTest, DisablesItsOwnerWhileUpAndGivesTheActivationBack) {
  ScriptedOwner owner;
  HWND box = 0;
  owner.Script({[&](HWND b) {
    box = b;
    EXPECT_FALSE(IsWindowEnabled(owner.Hwnd()));
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetWindow(b, GW_OWNER), owner.Hwnd());
    Key(VK_RETURN);
  }});
  EXPECT_EQ(MessageBox(owner.Hwnd(), "Done.", "Pelmora", MB_OK), IDOK);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_TRUE(IsWindowEnabled(owner.Hwnd()));
  EXPECT_EQ(GetActiveWindow(), owner.Hwnd());
  EXPECT_EQ(GetFocus(), owner.Hwnd());
}

TEST(MessageBoxTest, GivesTheFocusBackToItsDefaultButtonWhenActivatedAgain) {
  ScriptedOwner owner;
  ScriptedOwner other(RECT{700, 10, 800, 100});
  owner.Script({[](HWND) { Key(VK_TAB); },  // the focus, and the default with it, to No
                [&](HWND) { SetActiveWindow(other.Hwnd()); },
                [](HWND box) { SetActiveWindow(box); },
                [](HWND box) {
                  EXPECT_EQ(GetFocus(), GetDlgItem(box, IDNO));
                  Key(VK_RETURN);
                }});
  EXPECT_EQ(MessageBox(owner.Hwnd(), "Again?", "Pelmora", MB_YESNO), IDNO);
}

TEST(MessageBoxTest, EndsWithoutAnAnswerWhenTheApplicationQuits) {
  ScriptedOwner owner;
  owner.Script({[](HWND) { PostQuitMessage(3); }});
  EXPECT_EQ(MessageBox(owner.Hwnd(), "Quit?", "Pelmora", MB_YESNO), 0);
  EXPECT_TRUE(IsWindowEnabled(owner.Hwnd()));
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0)) << "the quit is left for the main loop";
  EXPECT_EQ(msg.wParam, 3);
}

TEST(MessageBoxTest, LeavesAnOwnerDisabledThatWasDisabledBefore) {
  ScriptedOwner owner;
  EnableWindow(owner.Hwnd(), FALSE);
  owner.Script({kEnter});
  EXPECT_EQ(MessageBox(owner.Hwnd(), "Nested.", "Pelmora", MB_OK), IDOK);
  EXPECT_FALSE(IsWindowEnabled(owner.Hwnd()));
}

TEST(MessageBoxTest, TaskModalDisablesEveryTopLevelWindow) {
  ScriptedOwner first;
  ScriptedOwner second(RECT{10, 10, 100, 100});
  // Without an owner nobody hears WM_ENTERIDLE: a timer answers the box instead.
  static HWND windows[2];
  static bool anyEnabled;
  windows[0] = first.Hwnd();
  windows[1] = second.Hwnd();
  anyEnabled = true;
  const UINT timer = SetTimer(0, 0, 10, [](HWND, UINT, UINT, DWORD) {
    anyEnabled = IsWindowEnabled(windows[0]) || IsWindowEnabled(windows[1]);
    Key(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(0, "All of them.", "Pelmora", MB_OK | MB_TASKMODAL), IDOK);
  KillTimer(0, timer);
  EXPECT_FALSE(anyEnabled);
  EXPECT_TRUE(IsWindowEnabled(first.Hwnd()));
  EXPECT_TRUE(IsWindowEnabled(second.Hwnd()));
}

TEST(MessageBoxTest, HasTheButtonsOfItsTypeCentredUnderTheText) {
  struct Case {
    UINT type;
    std::vector<std::pair<int, std::string>> buttons;
  };
  const std::vector<Case> cases = {
      {MB_OK, {{IDOK, "OK"}}},
      {MB_OKCANCEL, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}},
      {MB_ABORTRETRYIGNORE, {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}},
      {MB_YESNOCANCEL, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}},
      {MB_YESNO, {{IDYES, "&Yes"}, {IDNO, "&No"}}},
      {MB_RETRYCANCEL, {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ScriptedOwner owner;
    owner.Script({[&](HWND box) {
      RECT client;
      GetClientRect(box, &client);
      int left = client.right, right = 0, top = -1;
      for (std::size_t i = 0; i < c.buttons.size(); ++i) {
        const HWND button = GetDlgItem(box, c.buttons[i].first);
        ASSERT_NE(button, 0);
        EXPECT_EQ(TextOf(button), c.buttons[i].second);
        const LONG kind = GetWindowLong(button, GWL_STYLE) & 0x0F;
        EXPECT_EQ(kind, i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        RECT rect;
        GetWindowRect(button, &rect);
        POINT topLeft{rect.left, rect.top};
        POINT bottomRight{rect.right, rect.bottom};
        ScreenToClient(box, &topLeft);
        ScreenToClient(box, &bottomRight);
        if (top >= 0) {
          EXPECT_EQ(topLeft.y, top);
        }
        top = topLeft.y;
        left = std::min(left, int(topLeft.x));
        right = std::max(right, int(bottomRight.x));
      }
      EXPECT_NEAR(left, client.right - right, 1);  // centred
      Key(VK_RETURN);
    }});
    MessageBox(owner.Hwnd(), "Text", "Caption", c.type);
  }
}

TEST(MessageBoxTest, IsCentredOnTheOwnerAndWrapsLongText) {
  ScriptedOwner owner(RECT{100, 100, 700, 500});
  const std::string longText(60, 'x');
  std::string words;
  for (int i = 0; i < 80; ++i) words += "word ";
  RECT shortBox{}, longBox{};
  owner.Script({[&](HWND box) {
    GetWindowRect(box, &shortBox);
    EXPECT_EQ(TextOf(box), "Short");
    Key(VK_RETURN);
  }});
  MessageBox(owner.Hwnd(), "Hello.", "Short", MB_OK);
  owner.Script({[&](HWND box) {
    GetWindowRect(box, &longBox);
    EXPECT_EQ(TextOf(box), "Error");  // the caption of a box given none
    Key(VK_RETURN);
  }});
  MessageBox(owner.Hwnd(), words.c_str(), nullptr, MB_OK);

  const int centerX = (shortBox.left + shortBox.right) / 2;
  const int centerY = (shortBox.top + shortBox.bottom) / 2;
  EXPECT_NEAR(centerX, 400, 1);
  EXPECT_NEAR(centerY, 300, 1);
  EXPECT_LE(longBox.right - longBox.left, GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
  EXPECT_GT(longBox.bottom - longBox.top, 2 * (shortBox.bottom - shortBox.top) - 60);
  EXPECT_GE(longBox.left, 0);
}

TEST(MessageBoxTest, ShowsTheIconOfItsTypeOnTheWindowColour) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const auto iconPixels = [&](UINT type) {
    ScriptedOwner owner;
    int differing = 0;
    owner.Script({[&](HWND box) {
      const HDC dc = GetDC(box);
      // The icon stands at the left, above the buttons.
      RECT button;
      GetWindowRect(GetDlgItem(box, IDOK), &button);
      POINT buttonTop{button.left, button.top};
      ScreenToClient(box, &buttonTop);
      for (int y = 0; y < buttonTop.y; ++y) {
        for (int x = 0; x < 50; ++x) differing += GetPixel(dc, x, y) != window;
      }
      ReleaseDC(box, dc);
      Key(VK_RETURN);
    }});
    MessageBox(owner.Hwnd(), "", "Icon", type);
    return differing;
  };
  EXPECT_EQ(iconPixels(MB_OK), 0);
  for (UINT icon : {MB_ICONSTOP, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONINFORMATION}) {
    EXPECT_GT(iconPixels(MB_OK | icon), 100) << icon;
  }
}

}  // namespace
