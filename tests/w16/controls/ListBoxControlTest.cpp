// The standard LISTBOX class: the LB_ answers, sorting, the notifications that user changes
// send and program changes do not, owner drawing as Windows asks for it, scrolling, and how
// plain and owner-drawn lists look.
#include <w16/windows.h>

#include <gtest/gtest.h>
#include <w16/ctl3d.h>

#include <string>
#include <vector>

#include <w16/headless.h>
#include "support/ControlsTestSupport.h"

namespace {

using controls_test::Click;
using controls_test::DoubleClick;
using controls_test::Key;
using controls_test::MouseDown;
using controls_test::MouseMove;
using controls_test::MouseUp;
using controls_test::Pump;
using controls_test::ScriptedOwner;

constexpr int kId = 101;
constexpr int kOwnerDrawHeight = 20;

struct DrawItem {
  int item;
  UINT action;
  UINT state;
  bool operator==(const DrawItem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DrawItem& d) {
  return out << "{" << d.item << ", action " << d.action << ", state " << d.state << "}";
}

COLORREF PixelAt(HWND hwnd, int x, int y) {
  const HDC dc = GetDC(hwnd);
  const COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return color;
}

class ListBoxControlTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_.handler = [this](const controls_test::Received& r) -> std::optional<LRESULT> {
      if (r.message == WM_COMMAND && LOWORD(r.lParam) == list_)
        notifications_.push_back(int(short(HIWORD(r.lParam))));
      if (r.message == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(r.lParam);
        ++measures_;
        EXPECT_EQ(measure->CtlType, UINT(ODT_LISTBOX));
        measure->itemHeight = kOwnerDrawHeight;
        return TRUE;
      }
      if (r.message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(r.lParam);
        draws_.push_back({short(item->itemID), item->itemAction, item->itemState});
        OwnerDraw(*item);
        return TRUE;
      }
      if (r.message == WM_DELETEITEM) {
        const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(r.lParam);
        deleted_.push_back(item->itemData);
        return TRUE;
      }
      if (r.message == WM_CTLCOLOR && HIWORD(r.lParam) == CTLCOLOR_LISTBOX && ctlColorBrush_) {
        SetTextColor(HDC(r.wParam), RGB(0, 0, 128));
        return ctlColorBrush_;
      }
      return std::nullopt;
    };
  }

  // The owner draws as the program's icon lists do: the item in its colours, and the focus
  // rectangle toggled on ODA_FOCUS and drawn over a fresh item that has the focus.
  static void OwnerDraw(const DRAWITEMSTRUCT& item) {
    if (short(item.itemID) == -1 || (item.itemAction & ODA_FOCUS)) {
      DrawFocusRect(item.hDC, &item.rcItem);
      return;
    }
    const HBRUSH brush =
        CreateSolidBrush(item.itemState & ODS_SELECTED ? RGB(0, 0, 128) : RGB(255, 255, 255));
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
  }

  HWND Make(LONG style, int height = 100, int width = 120) {
    list_ = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 20, 20, width,
                         height, owner_.Hwnd(), HMENU(kId), 0, nullptr);
    EXPECT_NE(list_, 0);
    Pump();
    return list_;
  }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) Add(("Item " + std::to_string(100 + i)).c_str());
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(list_, message, wParam, lParam);
  }
  LRESULT Add(const char* text) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  std::string Text(int index) {
    char buffer[256] = {};
    Send(LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  // The centre of an item on the screen.
  POINT ItemPoint(int index, int itemHeight) {
    POINT point{30, (index - int(Send(LB_GETTOPINDEX))) * itemHeight + itemHeight / 2};
    ClientToScreen(list_, &point);
    return point;
  }
  void ClearLogs() {
    notifications_.clear();
    draws_.clear();
  }

  ScriptedOwner owner_;
  HWND list_ = 0;
  std::vector<int> notifications_;
  std::vector<DrawItem> draws_;
  std::vector<DWORD> deleted_;
  int measures_ = 0;
  HBRUSH ctlColorBrush_ = 0;
};

TEST_F(ListBoxControlTest, AnswersAsWindowsDoes) {
  Make(LBS_NOTIFY);
  char buffer[64] = {};
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT expected;
  };
  const Case cases[] = {
      {"count of an empty list", LB_GETCOUNT, 0, 0, 0},
      {"no selection", LB_GETCURSEL, 0, 0, LB_ERR},
      {"select in an empty list", LB_SETCURSEL, 0, 0, LB_ERR},
      {"add", LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("beta"), 0},
      {"add at the end (unsorted)", LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Alpha"), 1},
      {"insert first", LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("gamma"), 0},
      {"insert at the end with -1", LB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("delta"),
       3},
      {"insert past the end", LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x"), LB_ERR},
      {"count", LB_GETCOUNT, 0, 0, 4},
      {"text length", LB_GETTEXTLEN, 1, 0, 4},
      {"text length of no item", LB_GETTEXTLEN, 4, 0, LB_ERR},
      {"text of no item", LB_GETTEXT, 7, reinterpret_cast<LPARAM>(buffer), LB_ERR},
      {"set item data", LB_SETITEMDATA, 2, 0x12345678, LB_OKAY},
      {"item data", LB_GETITEMDATA, 2, 0, 0x12345678},
      {"item data of no item", LB_GETITEMDATA, 4, 0, LB_ERR},
      {"set data of no item", LB_SETITEMDATA, 4, 1, LB_ERR},
      {"select", LB_SETCURSEL, 2, 0, 2},
      {"selected", LB_GETCURSEL, 0, 0, 2},
      {"select past the last", LB_SETCURSEL, 4, 0, LB_ERR},
      {"which selects nothing", LB_GETCURSEL, 0, 0, LB_ERR},
      {"select again", LB_SETCURSEL, 1, 0, 1},
      {"-1 clears the selection", LB_SETCURSEL, WPARAM(-1), 0, LB_ERR},
      {"cleared", LB_GETCURSEL, 0, 0, LB_ERR},
      {"find a prefix, any case", LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("AL"), 2},
      {"find wraps after the start", LB_FINDSTRING, 2, reinterpret_cast<LPARAM>("g"), 0},
      {"find nothing", LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("zz"), LB_ERR},
      {"select a string", LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("del"), 3},
      {"which selected it", LB_GETCURSEL, 0, 0, 3},
      {"select a missing string", LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("q"),
       LB_ERR},
      {"keeps the selection", LB_GETCURSEL, 0, 0, 3},
      {"delete answers the count left", LB_DELETESTRING, 0, 0, 3},
      {"the selection follows its item", LB_GETCURSEL, 0, 0, 2},
      {"delete no item", LB_DELETESTRING, 3, 0, LB_ERR},
      {"delete the selected item", LB_DELETESTRING, 2, 0, 2},
      {"selects nothing", LB_GETCURSEL, 0, 0, LB_ERR},
      {"top index", LB_GETTOPINDEX, 0, 0, 0},
      {"set top of no item", LB_SETTOPINDEX, 5, 0, LB_ERR},
      {"reset", LB_RESETCONTENT, 0, 0, LB_OKAY},
      {"empty again", LB_GETCOUNT, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Send(c.message, c.wParam, c.lParam), c.expected) << c.what;
  }
  EXPECT_TRUE(notifications_.empty()) << "program changes notify nothing";
}

TEST_F(ListBoxControlTest, SortedListsSortWithoutRegardToCase) {
  Make(LBS_SORT);
  for (const char* text : {"delta", "Bravo", "alpha", "Charlie", "bravo"}) Add(text);
  std::vector<std::string> texts;
  for (int i = 0; i < 5; ++i) texts.push_back(Text(i));
  EXPECT_EQ(texts, (std::vector<std::string>{"alpha", "Bravo", "bravo", "Charlie", "delta"}));
  EXPECT_EQ(Add("Beta"), 1);
  EXPECT_EQ(Send(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zulu")), 0) << "insert never sorts";
}

TEST_F(ListBoxControlTest, UserChangesNotifyAndProgramChangesDoNot) {
  Make(LBS_NOTIFY);
  Fill(3);
  SetFocus(list_);
  Pump();
  EXPECT_EQ(notifications_, std::vector<int>{LBN_SETFOCUS});
  ClearLogs();
  Send(LB_SETCURSEL, 1);
  EXPECT_TRUE(notifications_.empty());
  Key(VK_DOWN);
  Pump();
  EXPECT_EQ(Send(LB_GETCURSEL), 2);
  EXPECT_EQ(notifications_, std::vector<int>{LBN_SELCHANGE});
  ClearLogs();
  Key(VK_DOWN);  // already the last item: nothing changes, nothing is said
  Pump();
  EXPECT_TRUE(notifications_.empty());
  Key(VK_HOME);
  Pump();
  EXPECT_EQ(Send(LB_GETCURSEL), 0);
  Key('I');  // the next item starting with the letter
  Pump();
  EXPECT_EQ(Send(LB_GETCURSEL), 1);
  EXPECT_EQ(notifications_, (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
  SetFocus(owner_.Hwnd());
  Pump();
  EXPECT_EQ(notifications_.back(), LBN_KILLFOCUS);
}

TEST_F(ListBoxControlTest, ClicksSelectAndNotifyOnRelease) {
  Make(LBS_NOTIFY);
  Fill(4);
  TEXTMETRIC tm{};
  const HDC dc = GetDC(list_);
  GetTextMetrics(dc, &tm);
  ReleaseDC(list_, dc);
  const int itemHeight = tm.tmHeight;
  MouseDown(ItemPoint(1, itemHeight));
  Pump();
  EXPECT_EQ(GetCapture(), list_);
  EXPECT_EQ(Send(LB_GETCURSEL), 1);
  EXPECT_EQ(notifications_, std::vector<int>{LBN_SETFOCUS}) << "nothing until the release";
  MouseMove(ItemPoint(3, itemHeight));  // dragging through the items
  Pump();
  EXPECT_EQ(Send(LB_GETCURSEL), 3);
  MouseUp(ItemPoint(3, itemHeight));
  Pump();
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(notifications_, (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
  ClearLogs();
  Click(ItemPoint(3, itemHeight));  // the item already selected
  Pump();
  EXPECT_TRUE(notifications_.empty());
  DoubleClick(ItemPoint(2, itemHeight));
  Pump();
  EXPECT_EQ(notifications_, (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBoxControlTest, HeldBelowTheListTheSelectionScrollsOnATimer) {
  Make(LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL, 4 * kOwnerDrawHeight + 2);
  Fill(20);
  MouseDown(ItemPoint(0, kOwnerDrawHeight));
  RECT window;
  GetWindowRect(list_, &window);
  MouseMove(POINT{window.left + 20, window.bottom + 10});
  Pump();
  const int afterMove = int(Send(LB_GETTOPINDEX));
  EXPECT_EQ(afterMove, 1);
  // The pointer stays put; the list goes on scrolling until the button comes up.
  controls_test::Pump();
  w16::Headless()->AdvanceClock(200);
  MSG msg;
  for (int i = 0; i < 20 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
  EXPECT_GT(Send(LB_GETTOPINDEX), afterMove);
  EXPECT_EQ(Send(LB_GETCURSEL), Send(LB_GETTOPINDEX) + 3) << "the last item in view";
  MouseUp(POINT{window.left + 20, window.bottom + 10});
  Pump();
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(notifications_.back(), LBN_SELCHANGE);
}

TEST_F(ListBoxControlTest, WithoutNotifyStyleOnlyFocusChangesAreSent) {
  Make(0);
  Fill(3);
  SetFocus(list_);
  Key(VK_DOWN);
  Pump();
  EXPECT_EQ(Send(LB_GETCURSEL), 0);
  EXPECT_EQ(notifications_, std::vector<int>{LBN_SETFOCUS});
  EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxControlTest, OwnerDrawnListsAreMeasuredOnceAndDrawnItemByItem) {
  Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL, 5 * kOwnerDrawHeight + 2);
  EXPECT_EQ(measures_, 1);
  Fill(3);
  Pump();
  EXPECT_EQ(measures_, 1);
  EXPECT_EQ(draws_, (std::vector<DrawItem>{
                        {0, ODA_DRAWENTIRE, 0}, {1, ODA_DRAWENTIRE, 0}, {2, ODA_DRAWENTIRE, 0}}));
  ClearLogs();
  SetFocus(list_);  // the focus comes to the first item
  Pump();
  EXPECT_EQ(draws_, (std::vector<DrawItem>{{0, ODA_FOCUS, ODS_FOCUS}}));
  ClearLogs();
  Key(VK_DOWN);  // nothing selected: the first move selects the item with the focus
  Pump();
  EXPECT_EQ(draws_, (std::vector<DrawItem>{{0, ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
  ClearLogs();
  Key(VK_DOWN);
  Pump();
  EXPECT_EQ(draws_, (std::vector<DrawItem>{{0, ODA_FOCUS, ODS_SELECTED},
                                           {0, ODA_SELECT, 0},
                                           {1, ODA_SELECT, ODS_SELECTED},
                                           {1, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}}));
  ClearLogs();
  Click(ItemPoint(2, kOwnerDrawHeight));
  Pump();
  EXPECT_EQ(draws_, (std::vector<DrawItem>{{1, ODA_FOCUS, ODS_SELECTED},
                                           {1, ODA_SELECT, 0},
                                           {2, ODA_SELECT, ODS_SELECTED},
                                           {2, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}}));
  ClearLogs();
  SetFocus(owner_.Hwnd());
  Pump();
  EXPECT_EQ(draws_, (std::vector<DrawItem>{{2, ODA_FOCUS, ODS_SELECTED}}));
}

TEST_F(ListBoxControlTest, AnEmptyOwnerDrawnListShowsOnlyItsFocus) {
  Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 5 * kOwnerDrawHeight + 2);
  ClearLogs();
  SetFocus(list_);
  Pump();
  EXPECT_EQ(draws_, (std::vector<DrawItem>{{-1, ODA_FOCUS, ODS_FOCUS}}));
  ClearLogs();
  SetFocus(owner_.Hwnd());
  Pump();
  EXPECT_EQ(draws_, (std::vector<DrawItem>{{-1, ODA_FOCUS, 0}}));
}

TEST_F(ListBoxControlTest, OwnerHearsOfEveryOwnerDrawnItemThatGoes) {
  Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  for (DWORD data : {11u, 22u, 33u, 44u}) {
    const int index = int(Add("x"));
    Send(LB_SETITEMDATA, WPARAM(index), LPARAM(data));
  }
  Send(LB_DELETESTRING, 1);
  EXPECT_EQ(deleted_, std::vector<DWORD>{22});
  Send(LB_RESETCONTENT);
  EXPECT_EQ(deleted_, (std::vector<DWORD>{22, 44, 33, 11}));
  Add("y");
  Send(LB_SETITEMDATA, 0, 55);
  DestroyWindow(list_);
  EXPECT_EQ(deleted_.back(), 55u);
}

TEST_F(ListBoxControlTest, PlainListsAreNotAskedToDelete) {
  Make(0);
  Add("x");
  Send(LB_RESETCONTENT);
  EXPECT_TRUE(deleted_.empty());
}

TEST_F(ListBoxControlTest, HeightShrinksToWholeItemsUnlessAskedNotTo) {
  Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 3 * kOwnerDrawHeight + 2 + 7);
  RECT client;
  GetClientRect(list_, &client);
  EXPECT_EQ(client.bottom, 3 * kOwnerDrawHeight);
  DestroyWindow(list_);
  // A plain list fits itself again to a new font's items, from the height it was made with.
  Make(0, 100);
  const HFONT small = CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  SendMessage(list_, WM_SETFONT, small, FALSE);
  TEXTMETRIC tm{};
  const HDC dc = GetDC(list_);
  SelectObject(dc, small);
  GetTextMetrics(dc, &tm);
  ReleaseDC(list_, dc);
  GetClientRect(list_, &client);
  EXPECT_EQ(client.bottom, 98 - 98 % tm.tmHeight);
  DestroyWindow(list_);
  DeleteObject(small);
  Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, 3 * kOwnerDrawHeight + 2 + 7);
  GetClientRect(list_, &client);
  EXPECT_EQ(client.bottom, 3 * kOwnerDrawHeight + 7);
}

TEST_F(ListBoxControlTest, TheScrollBarComesWithMoreItemsThanFitAndScrollsTheList) {
  Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL, 4 * kOwnerDrawHeight + 2);
  RECT client;
  GetClientRect(list_, &client);
  EXPECT_EQ(client.right, 118) << "no bar while everything fits";
  Fill(10);
  GetClientRect(list_, &client);
  EXPECT_EQ(client.right, 120 - 1 - GetSystemMetrics(SM_CXVSCROLL)) << "the bar covers the border";
  int minPos = -1, maxPos = -1;
  GetScrollRange(list_, SB_VERT, &minPos, &maxPos);
  EXPECT_EQ(minPos, 0);
  EXPECT_EQ(maxPos, 6);
  SetFocus(list_);
  Key(VK_END);
  Pump();
  EXPECT_EQ(Send(LB_GETTOPINDEX), 6);
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), 6);
  Send(LB_SETTOPINDEX, 9);  // as far as the last page goes
  EXPECT_EQ(Send(LB_GETTOPINDEX), 6);
  Send(LB_SETTOPINDEX, 2);
  // A click on the bar's up arrow scrolls one item.
  RECT window;
  GetWindowRect(list_, &window);
  Click(POINT{window.right - 5, window.top + 5});
  Pump();
  EXPECT_EQ(Send(LB_GETTOPINDEX), 1);
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), 1);
  Send(LB_RESETCONTENT);
  GetClientRect(list_, &client);
  EXPECT_EQ(client.right, 118) << "the bar goes with the items";
}

// A list filled with its redrawing off draws nothing meanwhile; once redrawing is back on
// and the list invalidated, its bar and items are those of everything added.
TEST_F(ListBoxControlTest, AListFilledWithoutRedrawingShowsEverythingOnceRedrawingIsBack) {
  Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL, 4 * kOwnerDrawHeight + 2);
  ClearLogs();
  Send(WM_SETREDRAW, FALSE);
  Fill(10);
  Send(LB_SETTOPINDEX, 3);
  Pump();
  EXPECT_TRUE(draws_.empty());
  Send(WM_SETREDRAW, TRUE);
  InvalidateRect(list_, nullptr, TRUE);
  Pump();
  int minPos = -1, maxPos = -1;
  GetScrollRange(list_, SB_VERT, &minPos, &maxPos);
  EXPECT_EQ(maxPos, 6);
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), 3);
  RECT client;
  GetClientRect(list_, &client);
  EXPECT_EQ(client.right, 120 - 1 - GetSystemMetrics(SM_CXVSCROLL)) << "the bar shows";
  ASSERT_FALSE(draws_.empty());
  EXPECT_EQ(draws_.front().item, 3);
}

// The wheel scrolls the list under the pointer three items a notch, as far as it goes, and
// leaves the selection where it was.
TEST_F(ListBoxControlTest, TheWheelScrollsTheListUnderThePointer) {
  Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL, 4 * kOwnerDrawHeight + 2);
  Fill(10);
  Send(LB_SETCURSEL, 1);
  const POINT inside = ItemPoint(1, kOwnerDrawHeight);
  struct Turn {
    int notches;
    int top;
  };
  for (const Turn turn : {Turn{-1, 3}, Turn{-1, 6}, Turn{-1, 6}, Turn{1, 3}, Turn{2, 0}}) {
    w16::Headless()->TurnWheel(inside.x, inside.y, turn.notches);
    Pump();
    EXPECT_EQ(Send(LB_GETTOPINDEX), turn.top) << "after " << turn.notches;
    EXPECT_EQ(GetScrollPos(list_, SB_VERT), turn.top);
  }
  EXPECT_EQ(Send(LB_GETCURSEL), 1);
  EXPECT_TRUE(notifications_.empty());
  // Over the owner, which has no scroll bar, nothing scrolls.
  RECT window;
  GetWindowRect(list_, &window);
  Send(LB_SETTOPINDEX, 2);
  w16::Headless()->TurnWheel(window.right + 5, window.top + 5, -1);
  Pump();
  EXPECT_EQ(Send(LB_GETTOPINDEX), 2);
}

TEST_F(ListBoxControlTest, DisableNoScrollKeepsAGreyedBar) {
  Make(LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_DISABLENOSCROLL | WS_VSCROLL,
       4 * kOwnerDrawHeight + 2);
  RECT client;
  GetClientRect(list_, &client);
  EXPECT_EQ(client.right, 120 - 1 - GetSystemMetrics(SM_CXVSCROLL));
  RECT window;
  GetWindowRect(list_, &window);
  Click(POINT{window.right - 5, window.bottom - 5});
  Pump();
  EXPECT_EQ(Send(LB_GETTOPINDEX), 0);
}

TEST_F(ListBoxControlTest, PlainListsDrawBlackOnWhiteAndTheSelectionInHighlightColours) {
  Make(LBS_NOTIFY);
  Fill(3);
  Send(LB_SETCURSEL, 1);
  SetFocus(list_);
  UpdateWindow(list_);
  Pump();
  TEXTMETRIC tm{};
  const HDC dc = GetDC(list_);
  GetTextMetrics(dc, &tm);
  ReleaseDC(list_, dc);
  const int h = tm.tmHeight;
  RECT client;
  GetClientRect(list_, &client);
  EXPECT_EQ(PixelAt(list_, client.right - 3, h / 2), GetSysColor(COLOR_WINDOW)) << "an item";
  EXPECT_EQ(PixelAt(list_, client.right - 3, h + h / 2), GetSysColor(COLOR_HIGHLIGHT))
      << "the selection";
  EXPECT_EQ(PixelAt(list_, client.right - 3, 3 * h + 4), GetSysColor(COLOR_WINDOW))
      << "below the items";
  // The focus rectangle's dots on the selected item's edge.
  int dots = 0;
  for (int x = 0; x < 10; ++x) dots += PixelAt(list_, x, h) != GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_GT(dots, 0);
  // Some text pixels in the window text colour on the first item, highlight text on the second.
  int dark = 0, light = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 40; ++x) {
      dark += PixelAt(list_, x, y) == GetSysColor(COLOR_WINDOWTEXT);
      light += PixelAt(list_, x, h + y) == GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
  EXPECT_GT(dark, 10);
  EXPECT_GT(light, 10);
}

TEST_F(ListBoxControlTest, TheOwnersCtlColorBrushAndTextColourAreUsed) {
  ctlColorBrush_ = CreateSolidBrush(RGB(0, 128, 0));
  Make(0);
  Add("Item");
  InvalidateRect(list_, nullptr, TRUE);
  UpdateWindow(list_);
  RECT client;
  GetClientRect(list_, &client);
  EXPECT_EQ(PixelAt(list_, client.right - 3, 4), RGB(0, 128, 0));
  EXPECT_EQ(PixelAt(list_, 10, client.bottom - 3), RGB(0, 128, 0));
  int text = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 40; ++x) text += PixelAt(list_, x, y) == RGB(0, 0, 128);
  EXPECT_GT(text, 10);
  DestroyWindow(list_);
  DeleteObject(ctlColorBrush_);
}

TEST_F(ListBoxControlTest, SelectedAndFocusedOwnerDrawnItemsLookAsTheOwnerDrewThem) {
  Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 4 * kOwnerDrawHeight + 2);
  Fill(3);
  SetFocus(list_);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Pump();
  UpdateWindow(list_);
  // Item 1: selected, with the focus rectangle's dots along its edge; item 0 white again,
  // its focus rectangle gone.
  const COLORREF selected = RGB(0, 0, 128);
  const COLORREF white = RGB(255, 255, 255);
  EXPECT_EQ(PixelAt(list_, 50, kOwnerDrawHeight + 10), selected);
  for (int x = 0; x < 100; ++x) {
    EXPECT_EQ(PixelAt(list_, x, 0), white) << x;
    EXPECT_EQ(PixelAt(list_, x, kOwnerDrawHeight - 1), white) << x;
  }
  int dots = 0;
  for (int x = 0; x < 100; ++x) dots += PixelAt(list_, x, kOwnerDrawHeight) != selected;
  EXPECT_GT(dots, 20);
  EXPECT_LT(dots, 80);
  EXPECT_EQ(PixelAt(list_, 50, 2 * kOwnerDrawHeight + 10), white);
}

TEST_F(ListBoxControlTest, TheThreeDLookSinksTheListIntoItsDialog) {
  const HINSTANCE instance = 0x4321;
  ASSERT_TRUE(Ctl3dRegister(instance));
  ASSERT_TRUE(Ctl3dAutoSubclass(instance));
  list_ = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOINTEGRALHEIGHT, 20,
                       20, 120, 100, owner_.Hwnd(), HMENU(kId), instance, nullptr);
  UpdateWindow(owner_.Hwnd());
  Pump();
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  EXPECT_EQ(PixelAt(owner_.Hwnd(), 60, 19), shadow) << "above";
  EXPECT_EQ(PixelAt(owner_.Hwnd(), 19, 60), shadow) << "left";
  EXPECT_EQ(PixelAt(owner_.Hwnd(), 60, 120), light) << "below";
  EXPECT_EQ(PixelAt(owner_.Hwnd(), 140, 60), light) << "right";
  EXPECT_EQ(PixelAt(list_, 0, 50), GetSysColor(COLOR_WINDOW)) << "the list itself stays white";
  Ctl3dUnregister(instance);
}

}  // namespace
