// Icons and cursors: resources by name and number, stock images, DrawIcon's blending.
#include <array>

#include "PixelCanvas.h"
#include "gdi/GdiObjectCount.h"
#include "gdi/Icons.h"

namespace {

constexpr HINSTANCE kInstance = 1;

// A 32 × 32 XPM: a red square in the top left 16 × 16, transparent elsewhere.
std::string SquareXpm(const char* values = "32 32 2 1") {
  std::string text = std::string("\"") + values + "\", \"  c None\", \"r c #FF0000\",\n";
  for (int y = 0; y < 32; ++y)
    text += "\"" + std::string(y < 16 ? 16 : 0, 'r') + std::string(y < 16 ? 16 : 32, ' ') + "\",\n";
  return text;
}

const std::string kSquare = SquareXpm();
const std::string kSquareCursor = SquareXpm("32 32 2 1 7 9");
const std::string kSmall = R"("2 2 1 1", "r c #FF0000", "rr", "rr")";
const char* const kFaceLines[] = {"3 2 3 1",     "w c #FFFFFF", "g c #C0C0C0",
                                  "k c #000000", "wgk",         "kgw"};

class Resources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    w16::RegisterResource(w16::ResourceType::kIcon, "SQUARE", kSquare.c_str());
    w16::RegisterResource(w16::ResourceType::kIcon, MAKEINTRESOURCE(7), kSquare.c_str());
    w16::RegisterResource(w16::ResourceType::kIcon, "SMALL", kSmall.c_str());
    w16::RegisterResource(w16::ResourceType::kCursor, "MOVE", kSquareCursor.c_str());
    w16::RegisterResource(w16::ResourceType::kBitmap, "FACE", kFaceLines);
  }
};

TEST_F(Resources, LoadIconByNameAnyCaseOrNumberSharesOneImage) {
  const HICON icon = LoadIcon(kInstance, "square");
  ASSERT_NE(icon, 0);
  EXPECT_EQ(LoadIcon(kInstance, "SQUARE"), icon);
  EXPECT_GE(icon, 0x8000);  // the icon handle range
  const HICON numbered = LoadIcon(kInstance, MAKEINTRESOURCE(7));
  ASSERT_NE(numbered, 0);
  EXPECT_EQ(LoadIcon(kInstance, "#7"), numbered);
  EXPECT_FALSE(DestroyIcon(icon));  // shared: stays for the next LoadIcon
  EXPECT_NE(w16::IconImageOf(icon), nullptr);
  EXPECT_EQ(LoadIcon(kInstance, "MISSING"), 0);
  EXPECT_EQ(LoadIcon(kInstance, "SMALL"), 0);  // icons are 32 × 32
  EXPECT_EQ(LoadIcon(kInstance, "MOVE"), 0);   // a cursor is not an icon
}

TEST_F(Resources, LoadCursorKeepsTheHotSpot) {
  const HCURSOR cursor = LoadCursor(kInstance, "Move");
  ASSERT_NE(cursor, 0);
  const w16::IconImage* image = w16::IconImageOf(cursor);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->cursor);
  EXPECT_EQ(image->hotSpot.x, 7);
  EXPECT_EQ(image->hotSpot.y, 9);
  EXPECT_EQ(image->pixels[0], 0xFFFF0000u);
  EXPECT_EQ(image->pixels[31], 0u);
}

TEST_F(Resources, LoadBitmapMakesANewBitmapEachTime) {
  const HBITMAP face = LoadBitmap(kInstance, "face");
  const HBITMAP again = LoadBitmap(kInstance, "FACE");
  ASSERT_NE(face, 0);
  EXPECT_NE(face, again);
  BITMAP info{};
  GetObject(face, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  const w16::Surface* pixels = w16::SurfaceOfBitmap(face);
  EXPECT_EQ(pixels->Pixel(0, 0), kWhite);
  EXPECT_EQ(pixels->Pixel(1, 0), kGrey);
  EXPECT_EQ(pixels->Pixel(0, 1), kBlack);
  EXPECT_TRUE(DeleteObject(face));
  EXPECT_TRUE(DeleteObject(again));
  EXPECT_EQ(LoadBitmap(kInstance, "SQUARE"), 0);  // an icon is not a bitmap
}

TEST(StockIcons, EveryStandardIconAndCursorLoads) {
  for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    const HICON icon = LoadIcon(0, id);
    EXPECT_NE(icon, 0);
    EXPECT_EQ(LoadIcon(0, id), icon);
    EXPECT_FALSE(DestroyIcon(icon));
  }
  for (LPCSTR id : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_SIZENWSE,
                    IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS}) {
    const HCURSOR cursor = LoadCursor(0, id);
    ASSERT_NE(cursor, 0);
    EXPECT_TRUE(w16::IconImageOf(cursor)->cursor);
  }
  EXPECT_EQ(w16::IconImageOf(LoadCursor(0, IDC_ARROW))->hotSpot.x, 0);
  EXPECT_EQ(w16::IconImageOf(LoadCursor(0, IDC_WAIT))->hotSpot.x, 15);
  EXPECT_EQ(LoadIcon(0, "APPICON"), 0);
  EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(1)), 0);
}

TEST(DrawIcon, BlendsWithAlphaAndLeavesTransparentPixels) {
  std::array<uint32_t, 32 * 32> pixels{};
  pixels[0] = 0xFFFF0000u;  // opaque red
  pixels[1] = 0x800000FFu;  // half blue
  const HICON icon = w16::CreateIconFromArgb(pixels.data());
  ASSERT_NE(icon, 0);
  PixelCanvas canvas(40, 40, POINT{1, 1});
  ASSERT_TRUE(DrawIcon(canvas.dc(), 4, 4, icon));
  EXPECT_EQ(canvas.At(5, 5), kRed);
  EXPECT_EQ(canvas.At(6, 5), 0xFF7F7FFFu);  // half blue over white
  EXPECT_EQ(canvas.Count(kWhite), 40 * 40 - 2);

  // Clipped at the surface's edge and by the clip rectangle.
  IntersectClipRect(canvas.dc(), 0, 0, 3, 40);
  DrawIcon(canvas.dc(), 2, 30, icon);
  EXPECT_EQ(canvas.At(3, 31), kRed);
  DrawIcon(canvas.dc(), 3, 0, icon);
  EXPECT_EQ(canvas.At(4, 1), kWhite);
  EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, 0));
  EXPECT_TRUE(DestroyIcon(icon));
}

TEST(IconLeaks, CreatedIconsAndCursorsAreCountedUntilDestroyed) {
  const std::size_t before = w16::LiveIconCount();
  std::array<uint32_t, 32 * 32> pixels{};
  for (int i = 0; i < 50; ++i) {
    const HICON icon = w16::CreateIconFromArgb(pixels.data());
    const HCURSOR cursor = w16::CreateCursorFromArgb(pixels.data(), POINT{3, 4});
    EXPECT_EQ(w16::LiveIconCount(), before + 2);
    EXPECT_FALSE(DestroyIcon(cursor));  // each sort by its own call
    EXPECT_FALSE(DestroyCursor(icon));
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
  }
  EXPECT_EQ(w16::LiveIconCount(), before);
}

}  // namespace
