// The grey dialog look and the owner-drawn icon list items, in a dialog on a template of the
// test's own, looked at while its modal loop waits.
#include "dialogkit/TIconListDialog.h"
#include "framework/TApplication.h"
#include "framework/TWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestDialogResources.h"
#include "support/UserTestKit.h"

namespace {

constexpr int kList = IDC_ICONLISTLIST;
constexpr uint32_t kGray = 0xFFC0C0C0u;

void RegisterTemplate() {
  static const bool registered = [] {
    testkit::RegisterTestDialogs();
    return true;
  }();
  (void)registered;
}

// What to do while the dialog's modal loop waits, given the dialog; each step runs once.
using Step = std::function<void(HWND dialog)>;

class TStepOwner : public TWindow {
 public:
  using TWindow::TWindow;
  std::vector<Step> Steps;

 protected:
  void WMEnterIdle(TMessage& msg) {
    const HWND dialog = msg.LP.Lo;
    if (next_ < Steps.size()) {
      Steps[next_++](dialog);
    } else {
      EndDialog(dialog, IDCANCEL);
    }
  }
  DECLARE_RESPONSES(TStepOwner);

 private:
  std::size_t next_ = 0;
};

DEFINE_RESPONSES(TStepOwner, TWindow, ON_MESSAGE(WM_ENTERIDLE, WMEnterIdle));

// Fills the list with the given texts; the icon of every item but the second is the
// application icon.
class TTestListDialog : public TIconListDialog {
 public:
  TTestListDialog(TWindowsObject* parent, std::vector<std::string> texts)
      : TIconListDialog(parent, "ICONLIST"), texts_(std::move(texts)) {}

  void SetupWindow() override {
    TIconListDialog::SetupWindow();
    const HICON icon = LoadIcon(0, IDI_APPLICATION);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      SendDlgItemMessage(HWindow, kList, LB_ADDSTRING, 0, LPARAM(texts_[i].c_str()));
      SendDlgItemMessage(HWindow, kList, LB_SETITEMDATA, i, i == 1 ? 0 : icon);
    }
  }

 private:
  std::vector<std::string> texts_;
};

// A client-area rectangle of the dialog in the coordinates of its window shot.
RECT InShot(HWND dialog, RECT client) {
  RECT window;
  GetWindowRect(dialog, &window);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  return client;
}

// The rectangle of the list's item index in the dialog's window shot.
RECT ItemInShot(HWND dialog, int index) {
  const HWND list = GetDlgItem(dialog, kList);
  RECT item;
  GetClientRect(list, &item);
  const int height = GetSystemMetrics(SM_CYICON) + 8;  // every item's, unscrolled
  item.top = index * height;
  item.bottom = item.top + height;
  POINT origin{0, 0};
  ClientToScreen(list, &origin);
  RECT window;
  GetWindowRect(dialog, &window);
  OffsetRect(&item, origin.x - window.left, origin.y - window.top);
  return item;
}

bool Has(const w16::Surface& shot, const RECT& rect, uint32_t color) {
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if ((shot.Pixel(x, y) | 0xFF000000u) == color) return true;
  return false;
}

class DialogBaseTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTemplate();
    ASSERT_TRUE(owner_.Create());
    owner_.Show(SW_SHOW);
  }
  int Run(std::vector<std::string> texts, std::vector<Step> steps) {
    owner_.Steps = std::move(steps);
    return app_.ExecDialog(new TTestListDialog(&owner_, std::move(texts)));
  }

  TApplication app_{"Probe", 1, 0, "", SW_SHOW};
  TStepOwner owner_{nullptr, "owner"};
};

TEST_F(DialogBaseTest, ButtonsDialogsAndStaticsAreGreyEditsAndListsKeepTheirColours) {
  Run({}, {[](HWND dialog) {
        const HDC dc = GetDC(dialog);
        const struct {
          WORD kind;
          bool gray;
        } cases[] = {{CTLCOLOR_BTN, true},       {CTLCOLOR_DLG, true},   {CTLCOLOR_STATIC, true},
                     {CTLCOLOR_MSGBOX, false},   {CTLCOLOR_EDIT, false}, {CTLCOLOR_LISTBOX, false},
                     {CTLCOLOR_SCROLLBAR, false}};
        for (const auto& c : cases) {
          SetBkColor(dc, RGB(1, 2, 3));
          const auto brush = HBRUSH(SendMessage(dialog, WM_CTLCOLOR, dc, MAKELPARAM(0, c.kind)));
          EXPECT_EQ(brush == GetStockObject(LTGRAY_BRUSH), c.gray) << c.kind;
          if (c.gray) {
            EXPECT_EQ(GetBkColor(dc), RGB(192, 192, 192)) << c.kind;
          }
        }
        ReleaseDC(dialog, dc);
        EndDialog(dialog, IDOK);
      }});
}

TEST_F(DialogBaseTest, TheSunkenFrameLiesOnRowThreeAndTheClientEdges) {
  Run({}, {[](HWND dialog) {
        RECT client;
        GetClientRect(dialog, &client);
        const int w = client.right - 1;
        const int h = client.bottom - 1;
        const auto shot = testkit::Shot(dialog);
        const auto at = [&](int x, int y) {
          const RECT r = InShot(dialog, {x, y, x + 1, y + 1});
          return shot.Pixel(r.left, r.top) | 0xFF000000u;
        };
        EXPECT_EQ(at(w / 2 + 20, 3), 0xFF000000u);  // top
        EXPECT_EQ(at(0, h - 2), 0xFF000000u);       // left
        EXPECT_EQ(at(w / 2 + 20, h), 0xFFFFFFFFu);  // bottom
        EXPECT_EQ(at(w, h / 2 + 20), 0xFFFFFFFFu);  // right
        EXPECT_EQ(at(w / 2 + 20, 1), kGray);        // above the frame: the grey face
        EXPECT_EQ(at(w - 2, h - 2), kGray);
        EndDialog(dialog, IDOK);
      }});
}

TEST_F(DialogBaseTest, AnEmptyFocusedListShowsOnlyAFocusRectangle) {
  // The list is the first tab stop: it has the focus from the start.
  Run({}, {[](HWND dialog) {
        ASSERT_EQ(GetFocus(), GetDlgItem(dialog, kList));
        const auto shot = testkit::Shot(dialog);
        RECT item = ItemInShot(dialog, 0);
        // The dotted outline on the item's edge; white inside it.
        EXPECT_TRUE(Has(shot, {item.left, item.top, item.right, item.top + 1}, 0xFF000000u));
        InflateRect(&item, -1, -1);
        EXPECT_TRUE(testkit::AllOf(shot, item, 0xFFFFFFFFu));
        EndDialog(dialog, IDOK);
      }});
}

TEST_F(DialogBaseTest, ItemsShowIconAndTextInSelectionColoursAndMovingTheSelectionRedrawsBoth) {
  const uint32_t highlight = testkit::Argb(GetSysColor(COLOR_HIGHLIGHT));
  Run({"First", "No icon", std::string(300, 'W')},
      {[](HWND dialog) {
         const HWND list = GetDlgItem(dialog, kList);
         SetFocus(list);
         SendMessage(list, LB_SETCURSEL, 0, 0);
         testkit::Display().TypeKey(VK_DOWN);
       },
       [&](HWND dialog) {
         const auto shot = testkit::Shot(dialog);
         const RECT first = ItemInShot(dialog, 0);
         const RECT second = ItemInShot(dialog, 1);
         const RECT third = ItemInShot(dialog, 2);
         const int icon = GetSystemMetrics(SM_CXICON);
         // The first item: normal again, its icon 4 pixels in, its text past the icon.
         EXPECT_FALSE(
             Has(shot, {first.left + icon + 8, first.top, first.right, first.bottom}, highlight));
         EXPECT_FALSE(testkit::AllOf(
             shot, {first.left + 4, first.top + 4, first.left + 4 + icon, first.top + 4 + icon},
             0xFFFFFFFFu));
         EXPECT_TRUE(testkit::AllOf(
             shot, {first.left + 1, first.top + 1, first.left + 4, first.bottom - 1}, 0xFFFFFFFFu));
         // The second: selected, no icon (its icon place is highlight alone), text at the same
         // left edge, the focus rectangle on its edge.
         EXPECT_TRUE(testkit::AllOf(
             shot, {second.left + 4, second.top + 4, second.left + 4 + icon, second.top + 4 + icon},
             highlight));
         EXPECT_FALSE(testkit::AllOf(
             shot,
             {second.left + icon + 8, second.top + 1, second.left + icon + 20, second.bottom - 1},
             highlight));
         EXPECT_FALSE(testkit::AllOf(shot, {second.left, second.top, second.right, second.top + 1},
                                     highlight));
         // The third: a long text cut at the item's right edge, on one line.
         EXPECT_TRUE(Has(shot,
                         {(third.left + third.right) / 2, third.top, third.right, third.bottom},
                         0xFF000000u));
         EXPECT_TRUE(testkit::AllOf(shot,
                                    {third.left + GetSystemMetrics(SM_CXICON) + 8, third.top + 1,
                                     third.right - 1, third.top + 8},
                                    0xFFFFFFFFu));
         EndDialog(dialog, IDOK);
       }});
}

}  // namespace
