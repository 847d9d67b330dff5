// The bar button: its face bitmaps and cursors, how it draws, and how a press becomes a drag.
#include <algorithm>
#include <functional>

#include "program/bar/BarFixture.h"

namespace bar_test {
namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kLight = 0xC0C0C0, kDark = 0x808080,
                   kBright = 0x00FF00, kGreen = 0x00BF00;

// The raised face, from the edges inwards.
uint32_t Raised(int x, int y) {
  if (x == 41 || y == 41) return kBlack;
  if (y == 0) return x <= 39 ? kWhite : kLight;
  if (y == 1) return x <= 38 ? kWhite : x == 39 ? kLight : kDark;
  if (y <= 38) return x <= 1 ? kWhite : x <= 38 ? kLight : kDark;
  if (y == 39) return x == 0 ? kWhite : x == 1 ? kLight : kDark;
  return x == 0 ? kLight : kDark;
}

uint32_t Pressed(int x, int y) {
  if (x == 41 || y == 41) return kBlack;
  return x == 0 || y == 0 ? kDark : kLight;
}

uint32_t RaisedRunning(int x, int y) {
  if (x >= 2 && x <= 38 && y >= 2 && y <= 38) return (x + y) % 2 == 0 ? kBright : kGreen;
  return Raised(x, y);
}

uint32_t Rgb(COLORREF color) {
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// The 42 x 42 pixels of a bitmap, 0xRRGGBB.
std::vector<uint32_t> PixelsOf(HBITMAP bitmap) {
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 42; ++y)
    for (int x = 0; x < 42; ++x) pixels.push_back(Rgb(GetPixel(dc, x, y)));
  SelectObject(dc, old);
  DeleteDC(dc);
  return pixels;
}

TEST(BarButtonFacesTest, AreDrawnPixelForPixel) {
  struct Case {
    LPCSTR name;
    std::function<uint32_t(int, int)> expected;
  };
  const Case cases[] = {{"BTNUP", Raised}, {"BTNDN", Pressed}, {"BTNUPRUN", RaisedRunning}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HBITMAP bitmap = LoadBitmap(1, c.name);
    ASSERT_NE(bitmap, 0);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 42);
    EXPECT_EQ(info.bmHeight, 42);
    const std::vector<uint32_t> pixels = PixelsOf(bitmap);
    int wrong = 0;
    for (int y = 0; y < 42; ++y)
      for (int x = 0; x < 42; ++x)
        if (pixels[y * 42 + x] != c.expected(x, y) && wrong++ < 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    EXPECT_EQ(wrong, 0);
    DeleteObject(bitmap);
  }
}

TEST(BarButtonFacesTest, CursorsAre32By32WithTheHotSpotAt22And13) {
  for (LPCSTR name : {"MOVE", "DEL"}) {
    SCOPED_TRACE(name);
    const HCURSOR cursor = LoadCursor(1, name);
    ASSERT_NE(cursor, 0);
    SetCursor(cursor);
    const w16::Surface picture = Display().CursorPicture();
    EXPECT_EQ(picture.Width(), 32);
    EXPECT_EQ(picture.Height(), 32);
    EXPECT_EQ(Display().CursorHotSpot().x, 22);
    EXPECT_EQ(Display().CursorHotSpot().y, 13);
  }
  SetCursor(LoadCursor(0, IDC_ARROW));
}

// The program's icon, drawn on a green ground, covers a 32 x 32 square there and nothing
// beyond it.
TEST(BarButtonFacesTest, TheProgramIconIs32By32) {
  const HICON icon = LoadIcon(1, "APPICON");
  ASSERT_NE(icon, 0);
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP canvas = CreateBitmap(42, 42, 1, 32, nullptr);
  const HGDIOBJ old = SelectObject(dc, canvas);
  const RECT all{0, 0, 42, 42};
  const HBRUSH ground = CreateSolidBrush(RGB(0, 0xFF, 0));
  FillRect(dc, &all, ground);
  DeleteObject(ground);
  DrawIcon(dc, 0, 0, icon);
  SelectObject(dc, old);
  DeleteDC(dc);
  const std::vector<uint32_t> pixels = PixelsOf(canvas);
  DeleteObject(canvas);
  RECT drawn{42, 42, 0, 0};
  for (int y = 0; y < 42; ++y)
    for (int x = 0; x < 42; ++x)
      if (pixels[y * 42 + x] != kBright) {
        drawn.left = std::min(drawn.left, x);
        drawn.top = std::min(drawn.top, y);
        drawn.right = std::max(drawn.right, x + 1);
        drawn.bottom = std::max(drawn.bottom, y + 1);
      }
  EXPECT_LE(drawn.right, 32);
  EXPECT_LE(drawn.bottom, 32);
  EXPECT_GT(drawn.right - drawn.left, 16) << "the picture fills most of its square";
  EXPECT_GT(drawn.bottom - drawn.top, 16);
}

class BarButtonTest : public BarTest {
 protected:
  void StartWithOneButton() {
    StartBar("[Options]\npos=0100,0100\nShowRun=0\nConfirm=1\n[Items]\nNumItems=2\n" +
             RecordKeys(0, "One", "true") + RecordKeys(1, "Two", "true"));
  }

  // The button's pixels as the screen shows them.
  std::vector<uint32_t> Shown(int i) {
    UpdateWindow(BarHwnd());
    Pump();
    const w16::Surface shot = Display().WindowShot(BarHwnd());
    const RECT bar = WindowRectOf(BarHwnd());
    const RECT button = WindowRectOf(ButtonHwnd(i));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 42; ++y)
      for (int x = 0; x < 42; ++x)
        pixels.push_back(shot.Pixel(button.left - bar.left + x, button.top - bar.top + y) &
                         0xFFFFFF);
    return pixels;
  }

  // A face with the icon drawn at (offset, offset), composed apart.
  std::vector<uint32_t> Composed(HBITMAP face, HICON icon, int offset) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP work = CreateBitmap(42, 42, 1, 32, nullptr);
    const HGDIOBJ old = SelectObject(dc, work);
    const HDC faceDC = CreateCompatibleDC(0);
    const HGDIOBJ oldFace = SelectObject(faceDC, face);
    BitBlt(dc, 0, 0, 42, 42, faceDC, 0, 0, SRCCOPY);
    SelectObject(faceDC, oldFace);
    DeleteDC(faceDC);
    if (icon) DrawIcon(dc, offset, offset, icon);
    SelectObject(dc, old);
    DeleteDC(dc);
    std::vector<uint32_t> pixels = PixelsOf(work);
    DeleteObject(work);
    return pixels;
  }
};

TEST_F(BarButtonTest, DrawsItsFaceWithTheIconOffsetWhenPressed) {
  StartWithOneButton();
  TBarButton& button = *Bar().Buttons[0];
  const HICON icon = ButtonTable.records[0].hicon;
  ASSERT_NE(icon, 0);
  struct Case {
    std::string name;
    HICON icon;
    BOOL running;
    BOOL pressed;
    HBITMAP face;
    int offset;
  };
  const Case cases[] = {
      {"raised with icon", icon, FALSE, FALSE, Bar().BtnUpBitmap, 4},
      {"pressed with icon", icon, FALSE, TRUE, Bar().BtnDnBitmap, 5},
      {"raised without icon", 0, FALSE, FALSE, Bar().BtnUpBitmap, 4},
      {"pressed without icon", 0, FALSE, TRUE, Bar().BtnDnBitmap, 5},
      {"running", icon, TRUE, FALSE, Bar().BtnUpRunBitmap, 4},
      {"running and pressed shows the pressed face", icon, TRUE, TRUE, Bar().BtnDnBitmap, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button.SetIcon(c.icon);
    button.SetRunning(c.running);
    SendMessage(ButtonHwnd(0), BM_SETSTATE, c.pressed, 0);
    EXPECT_EQ(Shown(0), Composed(c.face, c.icon, c.offset));
    SendMessage(ButtonHwnd(0), BM_SETSTATE, FALSE, 0);
  }
}

TEST_F(BarButtonTest, APressBecomesADragOnlyOutsideTheStillBox) {
  StartWithOneButton();
  TBarButton& button = *Bar().Buttons[0];
  struct Case {
    int dx;
    int dy;
    bool drags;
  };
  const Case cases[] = {{4, 0, true},  {0, 4, true},  {-4, 0, false}, {0, -4, false},
                        {-5, 0, true}, {0, -5, true}, {3, 3, false},  {-4, -4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    const POINT press = CenterOf(ButtonHwnd(0));
    MouseDown(press);
    MouseMove(POINT{press.x + c.dx, press.y + c.dy});
    EXPECT_EQ(button.Dragging, c.drags);
    EXPECT_EQ(button.Pressed, TRUE);
    // Released back where it was pressed: a drag onto its own place changes nothing.
    MouseUp(press);
    EXPECT_FALSE(button.Dragging);
    EXPECT_FALSE(button.Pressed);
    EXPECT_EQ(ButtonTable.count, 2);
    EXPECT_STREQ(ButtonTable.records[0].caption, "One");
  }
}

TEST_F(BarButtonTest, ShowsTheMoveAndDeleteCursorsWhileDraggingAndRestoresTheCursor) {
  StartWithOneButton();
  TBarButton& button = *Bar().Buttons[0];
  const POINT press = CenterOf(ButtonHwnd(0));
  MouseMove(press);
  const HCURSOR before = Display().Cursor();
  MouseDown(press);
  MouseMove(POINT{press.x + 10, press.y});
  EXPECT_EQ(Display().Cursor(), Bar().DragMoveCursor);
  EXPECT_FALSE(button.DropOutside);
  // The caption strip counts as the bar.
  const RECT bar = WindowRectOf(BarHwnd());
  MouseMove(POINT{press.x, bar.top + 3});
  EXPECT_EQ(Display().Cursor(), Bar().DragMoveCursor);
  EXPECT_FALSE(button.DropOutside);
  MouseMove(POINT{bar.right + 30, press.y});
  EXPECT_EQ(Display().Cursor(), Bar().DragDelCursor);
  EXPECT_TRUE(button.DropOutside);
  // Back inside the still box only the last point changes.
  MouseMove(POINT{press.x + 1, press.y});
  EXPECT_EQ(Display().Cursor(), Bar().DragDelCursor);
  EXPECT_TRUE(button.DropOutside);
  EXPECT_EQ(button.LastPoint.x, press.x + 1);
  // Let go: the drag ends off the bar, the delete question is answered No.
  Script({[](HWND) { Key('N'); }});
  MouseUp(POINT{press.x + 1, press.y});
  Pump();
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(ButtonTable.count, 2);
  EXPECT_EQ(Display().Cursor(), before);
  EXPECT_FALSE(button.CursorSet);
}

}  // namespace
}  // namespace bar_test
