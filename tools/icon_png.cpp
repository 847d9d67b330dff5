// Makes the desktop's program icons from an XPM icon: the build makes them from the same XPM
// as the program's own APPICON, so the picture has one source. The picture is the icon as
// w16 loads and draws it: drawn once on black and once on white, which tells each pixel's
// colour and how much of it covers what lies below.
//
//   icon_png INPUT.xpm OUTPUT.png [SIZE]    a PNG of SIZE x SIZE pixels (32 by default)
//   icon_png INPUT.xpm OUTPUT.svg           a scalable picture: one square per pixel
//
// Each output pixel averages the part of the picture it covers, so a size that is a whole
// multiple of 32 repeats its pixels exactly and a smaller one keeps every line.
#include <w16/windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// The icon's 32 x 32 pixels, 0xAARRGGBB.
std::vector<uint32_t> PictureOf(HICON icon) {
  const std::vector<COLORREF> overBlack = DrawnOver(icon, RGB(0, 0, 0));
  const std::vector<COLORREF> overWhite = DrawnOver(icon, RGB(255, 255, 255));
  std::vector<uint32_t> picture;
  for (std::size_t i = 0; i < overBlack.size(); ++i)
    picture.push_back(Argb(overBlack[i], overWhite[i]));
  return picture;
}

// The pixel at (x, y) of a size x size copy of the picture, averaged by covered area and
// weighted by alpha.
uint32_t Resampled(const std::vector<uint32_t>& picture, int size, int x, int y) {
  const double scale = double(kSize) / size;
  const double left = x * scale, right = (x + 1) * scale;
  const double top = y * scale, bottom = (y + 1) * scale;
  double sum[4] = {0, 0, 0, 0}, area = 0;
  for (int sy = int(top); sy < kSize && sy < bottom; ++sy) {
    const double h = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
    for (int sx = int(left); sx < kSize && sx < right; ++sx) {
      const double w = std::min<double>(sx + 1, right) - std::max<double>(sx, left);
      const uint32_t p = picture[std::size_t(sy) * kSize + sx];
      const double a = (p >> 24) / 255.0, cover = w * h;
      sum[0] += a * cover;
      for (int c = 1; c < 4; ++c) sum[c] += ((p >> (24 - 8 * c)) & 0xFF) * a * cover;
      area += cover;
    }
  }
  if (sum[0] <= 0 || area <= 0) return 0;
  uint32_t out = uint32_t(std::lround(sum[0] / area * 255)) << 24;
  for (int c = 1; c < 4; ++c) out |= uint32_t(std::lround(sum[c] / sum[0])) << (24 - 8 * c);
  return out;
}

bool WritePngAt(const std::vector<uint32_t>& picture, int size, const char* path) {
  w16::Surface surface(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) surface.SetPixel(x, y, Resampled(picture, size, x, y));
  return w16::WritePng(surface, path);
}

// Squares of the opaque pixels, each row's runs of one colour joined into one rectangle.
bool WriteSvg(const std::vector<uint32_t>& picture, const char* path) {
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize << "\" height=\"" << kSize
      << "\" viewBox=\"0 0 " << kSize << " " << kSize << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < kSize; ++y) {
    const uint32_t* row = picture.data() + std::size_t(y) * kSize;
    for (int x = 0; x < kSize;) {
      int run = 1;
      while (x + run < kSize && row[x + run] == row[x]) ++run;
      if (row[x] >> 24) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", row[x] & 0xFFFFFFu);
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << run
            << "\" height=\"1\" fill=\"" << colour << "\"";
        if ((row[x] >> 24) != 0xFF) out << " fill-opacity=\"" << (row[x] >> 24) / 255.0 << "\"";
        out << "/>\n";
      }
      x += run;
    }
  }
  out << "</svg>\n";
  return bool(out);
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: icon_png INPUT.xpm OUTPUT.png [SIZE] | INPUT.xpm OUTPUT.svg\n");
    return 2;
  }
  const std::string output = argv[2];
  const int size = argc == 4 ? std::atoi(argv[3]) : kSize;
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "icon_png: the size must be 1 to 1024 pixels\n");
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
  const std::vector<uint32_t> picture = PictureOf(icon);
  const bool written =
      EndsWith(output, ".svg") ? WriteSvg(picture, argv[2]) : WritePngAt(picture, size, argv[2]);
  if (!written) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
