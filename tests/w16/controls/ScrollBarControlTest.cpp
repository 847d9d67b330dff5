// The standard SCROLLBAR class and the scroll functions: the range and position, presses
// on the arrows and page areas (repeating while held), thumb dragging, the keyboard, and
// the Windows 3.1 look.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <vector>

#include <w16/headless.h>
#include "support/ControlsTestSupport.h"

namespace {

using controls_test::Click;
using controls_test::Key;
using controls_test::MouseDown;
using controls_test::MouseMove;
using controls_test::MouseUp;
using controls_test::Pump;
using controls_test::ScriptedOwner;

constexpr int kId = 7;
constexpr int kWidth = 17;
constexpr int kLength = 200;

class ScrollBarControlTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_.handler = [this](const controls_test::Received& r) -> std::optional<LRESULT> {
      if (r.message == WM_CTLCOLOR && HIWORD(r.lParam) == CTLCOLOR_SCROLLBAR && trackBrush_) {
        return trackBrush_;
      }
      if (r.message == WM_VSCROLL || r.message == WM_HSCROLL) {
        EXPECT_EQ(HWND(HIWORD(r.lParam)), bar_);
        codes_.push_back(int(r.wParam));
        if (r.wParam == SB_THUMBTRACK || r.wParam == SB_THUMBPOSITION)
          positions_.push_back(short(LOWORD(r.lParam)));
        if (onScroll_) onScroll_();
        return 0;
      }
      return std::nullopt;
    };
    bar_ = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 20, 20, kWidth, kLength,
                        owner_.Hwnd(), HMENU(kId), 0, nullptr);
    ASSERT_NE(bar_, 0);
    SetScrollRange(bar_, SB_CTL, 0, 100, FALSE);
    SetScrollPos(bar_, SB_CTL, 50, TRUE);
    Pump();
  }
  POINT At(int x, int y) {
    POINT point{x, y};
    ClientToScreen(bar_, &point);
    return point;
  }
  int ThumbTop() {
    // The thumb's top: the track's free length scaled by the position.
    const int track = kLength - 2 * kWidth - kWidth;
    return kWidth + track * GetScrollPos(bar_, SB_CTL) / 100;
  }

  ScriptedOwner owner_;
  HWND bar_ = 0;
  std::vector<int> codes_;
  std::vector<int> positions_;
  std::function<void()> onScroll_;
  HBRUSH trackBrush_ = 0;
};

TEST_F(ScrollBarControlTest, RangeAndPositionAnswers) {
  int minPos = -1, maxPos = -1;
  GetScrollRange(bar_, SB_CTL, &minPos, &maxPos);
  EXPECT_EQ(minPos, 0);
  EXPECT_EQ(maxPos, 100);
  EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 50);
  EXPECT_EQ(SetScrollPos(bar_, SB_CTL, 150, TRUE), 50) << "the old position";
  EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 100) << "kept in the range";
  SetScrollRange(bar_, SB_CTL, 10, 20, TRUE);
  EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 20);
  EXPECT_TRUE(codes_.empty());
}

TEST_F(ScrollBarControlTest, ArrowsAndPageAreasNotifyAndEndTheScroll) {
  Click(At(8, 5));
  Pump();
  Click(At(8, kLength - 5));
  Pump();
  Click(At(8, kWidth + 3));
  Pump();
  Click(At(8, kLength - kWidth - 3));
  Pump();
  EXPECT_EQ(codes_, (std::vector<int>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP,
                                      SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ScrollBarControlTest, AHeldArrowRepeatsOnATimerUntilReleased) {
  int lines = 0;
  onScroll_ = [&] {
    if (codes_.back() == SB_LINEDOWN && ++lines == 4) MouseUp(At(8, kLength - 5));
  };
  MouseDown(At(8, kLength - 5));
  Pump();
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(codes_.back(), SB_ENDSCROLL);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ScrollBarControlTest, TheThumbFollowsThePointerAndEndsWithItsPosition) {
  const int top = ThumbTop();
  MouseDown(At(8, top + 4));
  MouseMove(At(8, top + 4 + 30));
  MouseMove(At(8, kLength + 100));  // past the end: the last position
  MouseUp(At(8, kLength + 100));
  Pump();
  ASSERT_GE(positions_.size(), 3u);
  EXPECT_EQ(codes_.front(), SB_THUMBTRACK);
  EXPECT_GT(positions_.front(), 50);
  EXPECT_EQ(positions_.back(), 100);
  EXPECT_EQ(codes_[codes_.size() - 2], SB_THUMBPOSITION);
  EXPECT_EQ(codes_.back(), SB_ENDSCROLL);
  EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 50) << "the owner moves the position itself";
}

TEST_F(ScrollBarControlTest, KeysActAsTheParts) {
  SetFocus(bar_);
  for (int key : {VK_UP, VK_NEXT, VK_HOME, VK_END}) Key(key);
  Pump();
  EXPECT_EQ(codes_, (std::vector<int>{SB_LINEUP, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL, SB_TOP,
                                      SB_ENDSCROLL, SB_BOTTOM, SB_ENDSCROLL}));
  EXPECT_EQ(SendMessage(bar_, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

COLORREF PixelAt(HWND hwnd, int x, int y) {
  const HDC dc = GetDC(hwnd);
  const COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return color;
}

TEST_F(ScrollBarControlTest, LooksLikeWindows31) {
  InvalidateRect(bar_, nullptr, TRUE);
  UpdateWindow(bar_);
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  const int top = ThumbTop();
  struct Case {
    const char* what;
    int x, y;
    COLORREF color;
  } cases[] = {
      {"outer frame", 0, 100, frame},
      {"outer frame right", kWidth - 1, 100, frame},
      {"up arrow bevel, light", 1, 1, GetSysColor(COLOR_BTNHIGHLIGHT)},
      {"up arrow bevel, shadow", kWidth - 2, kWidth - 2, GetSysColor(COLOR_BTNSHADOW)},
      {"up arrow face", 3, 3, GetSysColor(COLOR_BTNFACE)},
      {"arrow's frame line", 8, kWidth - 1, frame},
      {"track", 8, kWidth + 5, GetSysColor(COLOR_SCROLLBAR)},
      {"thumb frame", 8, top, frame},
      {"thumb bevel", 1, top + 1, GetSysColor(COLOR_BTNHIGHLIGHT)},
      {"thumb face", 5, top + 5, GetSysColor(COLOR_BTNFACE)},
      {"down arrow's point", 8, kLength - 8, GetSysColor(COLOR_BTNTEXT)},
      {"beside the point", 7, kLength - 8, GetSysColor(COLOR_BTNFACE)},
      {"the arrow's wide end", 5, kLength - 11, GetSysColor(COLOR_BTNTEXT)},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelAt(bar_, c.x, c.y), c.color) << c.what;
}

TEST_F(ScrollBarControlTest, AHeldPageAreaShowsInverted) {
  const COLORREF track = GetSysColor(COLOR_SCROLLBAR);
  const COLORREF inverted =
      RGB(255 - GetRValue(track), 255 - GetGValue(track), 255 - GetBValue(track));
  COLORREF whileHeld = 0;
  onScroll_ = [&] {
    if (codes_.back() != SB_PAGEDOWN) return;
    whileHeld = PixelAt(bar_, 8, kLength - kWidth - 3);
    MouseUp(At(8, kLength - kWidth - 3));
  };
  MouseDown(At(8, kLength - kWidth - 3));
  Pump();
  EXPECT_EQ(whileHeld, inverted);
  EXPECT_EQ(PixelAt(bar_, 8, kLength - kWidth - 3), track) << "back when released";
}

TEST_F(ScrollBarControlTest, TheTrackTakesTheParentsCtlColorBrush) {
  trackBrush_ = CreateSolidBrush(RGB(0, 128, 128));
  InvalidateRect(bar_, nullptr, TRUE);
  UpdateWindow(bar_);
  EXPECT_EQ(PixelAt(bar_, 8, kWidth + 5), RGB(0, 128, 128));
  DestroyWindow(bar_);
  DeleteObject(trackBrush_);
}

}  // namespace
