// The standard COMBOBOX class (drop-down lists): the CB_ answers, the selection changed by
// keys without dropping, the dropped list as a popup that may pass the dialog's edge, and
// closing it by a choice, by the keyboard or by a click elsewhere.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ComboBoxControl.h"
#include "controls/ListBox.h"
#include "support/ControlsTestSupport.h"

namespace {

using controls_test::Click;
using controls_test::Key;
using controls_test::KeyDown;
using controls_test::KeyUp;
using controls_test::MouseDown;
using controls_test::MouseMove;
using controls_test::MouseUp;
using controls_test::Pump;
using controls_test::ScriptedOwner;

constexpr int kId = 55;

class ComboBoxControlTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_.handler = [this](const controls_test::Received& r) -> std::optional<LRESULT> {
      if (r.message == WM_COMMAND && LOWORD(r.lParam) == combo_) {
        EXPECT_EQ(r.wParam, kId);
        notifications_.push_back(HIWORD(r.lParam));
      }
      return std::nullopt;
    };
    // The owner is 300 pixels high; the combo near its bottom drops past that edge.
    combo_ = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 20,
                          250, 150, 120, owner_.Hwnd(), HMENU(kId), 0, nullptr);
    ASSERT_NE(combo_, 0);
    for (const char* text : {"Apple", "Banana", "Cherry", "Damson"}) Add(text);
    Pump();
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(combo_, message, wParam, lParam);
  }
  LRESULT Add(const char* text) { return Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  HWND List() const { return w16::ComboPartsOf(combo_)->list; }
  POINT ListItemPoint(int index) {
    const int itemHeight = w16::ListBoxOf(List())->ItemHeight();
    POINT point{20, index * itemHeight + itemHeight / 2};
    ClientToScreen(List(), &point);
    return point;
  }

  ScriptedOwner owner_{RECT{100, 100, 400, 400}};
  HWND combo_ = 0;
  std::vector<int> notifications_;
};

TEST_F(ComboBoxControlTest, AnswersAsWindowsDoes) {
  char buffer[64] = {};
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT expected;
  } cases[] = {
      {"count", CB_GETCOUNT, 0, 0, 4},
      {"no selection", CB_GETCURSEL, 0, 0, CB_ERR},
      {"select", CB_SETCURSEL, 2, 0, 2},
      {"selected", CB_GETCURSEL, 0, 0, 2},
      {"select past the end", CB_SETCURSEL, 9, 0, CB_ERR},
      {"selects nothing", CB_GETCURSEL, 0, 0, CB_ERR},
      {"text length", CB_GETLBTEXTLEN, 1, 0, 6},
      {"text length of no item", CB_GETLBTEXTLEN, 8, 0, CB_ERR},
      {"text", CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buffer), 6},
      {"text of no item", CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(buffer), CB_ERR},
      {"insert", CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Zero"), 0},
      {"closed", CB_GETDROPPEDSTATE, 0, 0, FALSE},
      {"reset", CB_RESETCONTENT, 0, 0, CB_OKAY},
      {"empty", CB_GETCOUNT, 0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(c.message, c.wParam, c.lParam), c.expected) << c.what;
  EXPECT_TRUE(notifications_.empty()) << "program changes notify nothing";
  EXPECT_EQ(std::string(buffer), "Damson");
}

TEST_F(ComboBoxControlTest, ArrowsChangeTheSelectionWithoutDropping) {
  SetFocus(combo_);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_UP);
  Key('D');
  Pump();
  EXPECT_EQ(Send(CB_GETCURSEL), 3);
  EXPECT_EQ(notifications_,
            (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
  EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
  EXPECT_FALSE(IsWindowVisible(List()));
}

TEST_F(ComboBoxControlTest, F4DropsAndEnterKeepsTheChoice) {
  SetFocus(combo_);
  Send(CB_SETCURSEL, 0);
  Key(VK_F4);
  Pump();
  EXPECT_TRUE(Send(CB_GETDROPPEDSTATE));
  EXPECT_TRUE(IsWindowVisible(List()));
  EXPECT_EQ(notifications_, std::vector<int>{CBN_DROPDOWN});
  // The list hangs below the face and past the bottom of its dialog.
  RECT face, list, owner;
  GetWindowRect(combo_, &face);
  GetWindowRect(List(), &list);
  GetWindowRect(owner_.Hwnd(), &owner);
  EXPECT_EQ(list.top, face.bottom);
  EXPECT_EQ(list.left, face.left);
  EXPECT_GT(list.bottom, owner.bottom);
  EXPECT_EQ(GetActiveWindow(), owner_.Hwnd()) << "the dialog stays active";
  Key(VK_DOWN);
  Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
  EXPECT_FALSE(IsWindowVisible(List()));
  EXPECT_EQ(Send(CB_GETCURSEL), 1);
  EXPECT_EQ(notifications_, (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboBoxControlTest, AltDownDropsAndEscapeGoesBack) {
  SetFocus(combo_);
  Send(CB_SETCURSEL, 2);
  KeyDown(VK_MENU);
  Key(VK_DOWN);
  KeyUp(VK_MENU);
  Pump();
  EXPECT_TRUE(Send(CB_GETDROPPEDSTATE));
  MouseMove(ListItemPoint(0));  // the pointer moving over the list selects under it
  Pump();
  EXPECT_EQ(Send(CB_GETCURSEL), 0);
  Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(Send(CB_GETCURSEL), 2);
  EXPECT_EQ(notifications_, (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

COLORREF PixelAt(HWND hwnd, int x, int y) {
  const HDC dc = GetDC(hwnd);
  const COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return color;
}

TEST_F(ComboBoxControlTest, AClickDropsAndAClickOnAnItemChoosesIt) {
  RECT client;
  GetClientRect(combo_, &client);
  const int button = client.right - GetSystemMetrics(SM_CXVSCROLL);
  MouseDown(controls_test::ScreenCenter(combo_));
  Pump();
  UpdateWindow(combo_);
  EXPECT_EQ(PixelAt(combo_, button + 1, 1), GetSysColor(COLOR_BTNSHADOW)) << "held down";
  MouseUp(controls_test::ScreenCenter(combo_));
  Pump();
  UpdateWindow(combo_);
  EXPECT_EQ(PixelAt(combo_, button + 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT)) << "released";
  EXPECT_EQ(GetFocus(), combo_);
  EXPECT_TRUE(Send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(GetCapture(), List());
  Click(ListItemPoint(3));
  Pump();
  EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(Send(CB_GETCURSEL), 3);
  EXPECT_EQ(notifications_, (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboBoxControlTest, AClickElsewhereClosesTheListWithoutAChoice) {
  Send(CB_SETCURSEL, 1);
  Send(CB_SHOWDROPDOWN, TRUE);
  Pump();
  EXPECT_TRUE(IsWindowVisible(List()));
  MouseMove(ListItemPoint(2));
  Click(POINT{150, 130});  // on the dialog, away from the combo box
  Pump();
  EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
  EXPECT_FALSE(IsWindowVisible(List()));
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(Send(CB_GETCURSEL), 1);
  EXPECT_EQ(notifications_, (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(ComboBoxControlTest, TheFaceShowsTheSelectionInHighlightWhileFocused) {
  Send(CB_SETCURSEL, 0);
  SetFocus(combo_);
  UpdateWindow(combo_);
  const HDC dc = GetDC(combo_);
  RECT client;
  GetClientRect(combo_, &client);
  EXPECT_EQ(GetPixel(dc, 0, client.bottom / 2), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(GetPixel(dc, 1, client.bottom / 2), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetPixel(dc, 70, client.bottom / 2), GetSysColor(COLOR_HIGHLIGHT));
  const int button = client.right - GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(GetPixel(dc, button + 3, 3), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(dc, button + 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  ReleaseDC(combo_, dc);
}

// A drop-down combo box with an edit field: the field shows the selection and passes the
// combo box's keys on. Until USER has its own EDIT class the test brings a plain one.
LRESULT CALLBACK PlainEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(ComboBoxControlTest, AScrollBarAskedOfTheComboBoxIsItsListsOnly) {
  for (const DWORD scroll : {DWORD(0), DWORD(WS_VSCROLL)}) {
    const HWND combo =
        CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | scroll, 20, 20, 150,
                     120, owner_.Hwnd(), HMENU(kId + 1), 0, nullptr);
    ASSERT_NE(combo, 0);
    RECT window, client;
    GetWindowRect(combo, &window);
    GetClientRect(combo, &client);
    EXPECT_EQ(client.right, window.right - window.left) << "the face keeps its whole width";
    EXPECT_FALSE(GetWindowLong(combo, GWL_STYLE) & WS_VSCROLL);
    // The list shows its bar only when its items do not fit.
    for (int i = 0; i < 30; ++i)
      SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Item"));
    const HWND list = w16::ComboPartsOf(combo)->list;
    EXPECT_EQ(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, LONG(scroll));
    DestroyWindow(combo);
  }
}

TEST_F(ComboBoxControlTest, AnEditableComboBoxShowsTheSelectionInItsEditField) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainEditProc;
  wc.lpszClassName = "EDIT";
  RegisterClass(&wc);  // fails, harmlessly, once USER registers its own
  const HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 20, 20, 150,
                                  120, owner_.Hwnd(), HMENU(kId + 1), 0, nullptr);
  ASSERT_NE(combo, 0);
  const HWND edit = w16::ComboPartsOf(combo)->edit;
  ASSERT_NE(edit, 0);
  EXPECT_EQ(GetParent(edit), combo);
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("First"));
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Second"));
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  char text[32] = {};
  GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "Second");
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), edit) << "the focus goes on to the field";
  Key(VK_F4);
  Pump();
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_UP);
  Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "First");
  DestroyWindow(combo);
}

}  // namespace
