// Converts an XPM icon to PNG: the build makes the desktop's program icon from the same XPM
// as the program's own APPICON, so the picture has one source. The picture is the icon as
// w16 loads and draws it: drawn once on black and once on white, which tells each pixel's
// colour and how much of it covers what lies below.
//
//   icon_png INPUT.xpm OUTPUT.png
#include <w16/windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <w16/surface.h>

namespace {

constexpr HINSTANCE kInstance = 1;
constexpr int kSize = 32;  // icons are 32 x 32

// The icon's pixels drawn over a background of one colour, as COLORREFs.
std::vector<COLORREF> DrawnOver(HICON icon, COLORREF background) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(kSize, kSize, 1, 32, nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const HBRUSH brush = CreateSolidBrush(background);
  const RECT all{0, 0, kSize, kSize};
  FillRect(dc, &all, brush);
  DrawIcon(dc, 0, 0, icon);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

// Over black a pixel shows a·c, over white a·c + (1 − a)·255: the difference gives a, and
// the drawing over black gives c.
uint32_t Argb(COLORREF overBlack, COLORREF overWhite) {
  const int alpha = 255 - (GetRValue(overWhite) - GetRValue(overBlack));
  if (alpha <= 0) return 0;
  auto channel = [alpha](int shown) { return uint32_t(shown * 255 / alpha) & 0xFF; };
  return uint32_t(alpha) << 24 | channel(GetRValue(overBlack)) << 16 |
         channel(GetGValue(overBlack)) << 8 | channel(GetBValue(overBlack));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_png INPUT.xpm OUTPUT.png\n");
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(input), {});
  w16::RegisterResource(w16::ResourceType::kIcon, "PICTURE", text.c_str());
  const HICON icon = LoadIcon(kInstance, "PICTURE");
  if (!icon) {
    std::fprintf(stderr, "icon_png: %s is not a readable 32 x 32 XPM picture\n", argv[1]);
    return 1;
  }
  const std::vector<COLORREF> overBlack = DrawnOver(icon, RGB(0, 0, 0));
  const std::vector<COLORREF> overWhite = DrawnOver(icon, RGB(255, 255, 255));
  w16::Surface surface(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      surface.SetPixel(x, y, Argb(overBlack[y * kSize + x], overWhite[y * kSize + x]));
  if (!w16::WritePng(surface, argv[2])) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
