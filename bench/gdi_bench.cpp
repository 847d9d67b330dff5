// The drawing a bar repaint and a dialog list item cost: face composition, text, icons.
#include <benchmark/benchmark.h>
#include <w16/windows.h>

#include <array>
#include <string>

#include "gdi/Icons.h"
#include "gdi/SurfaceDC.h"
#include "gdi/Xpm.h"

namespace {

class Window {
 public:
  Window(int width, int height)
      : surface_(width, height, 0xFFC0C0C0u),
        dc_(w16::CreateSurfaceDC(&surface_, POINT{0, 0}, w16::Region(RECT{0, 0, width, height}))) {}
  ~Window() { w16::DestroySurfaceDC(dc_); }
  HDC dc() const { return dc_; }

 private:
  w16::Surface surface_;
  HDC dc_;
};

HICON TestIcon() {
  std::array<uint32_t, 32 * 32> pixels{};
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i % 3 ? 0xFF3060C0u : 0x80FF0000u);
  return w16::CreateIconFromArgb(pixels.data());
}

// One button paint: face into an off-screen bitmap, icon over it, one copy to the window.
void BM_ButtonFacePaint(benchmark::State& state) {
  Window window(42, 42);
  HBITMAP face = CreateCompatibleBitmap(window.dc(), 42, 42);
  HICON icon = TestIcon();
  for (auto _ : state) {
    HDC faceDC = CreateCompatibleDC(window.dc());
    HDC workDC = CreateCompatibleDC(window.dc());
    HBITMAP work = CreateCompatibleBitmap(window.dc(), 42, 42);
    HGDIOBJ oldFace = SelectObject(faceDC, face);
    HGDIOBJ oldWork = SelectObject(workDC, work);
    BitBlt(workDC, 0, 0, 42, 42, faceDC, 0, 0, SRCCOPY);
    SelectObject(faceDC, oldFace);
    DeleteDC(faceDC);
    DrawIcon(workDC, 4, 4, icon);
    BitBlt(window.dc(), 0, 0, 42, 42, workDC, 0, 0, SRCCOPY);
    SelectObject(workDC, oldWork);
    DeleteObject(work);
    DeleteDC(workDC);
  }
  DeleteObject(face);
  DestroyIcon(icon);
}
BENCHMARK(BM_ButtonFacePaint);

// One list item's text: DrawText single line, vertically centred, dialog font.
void BM_DrawTextListItem(benchmark::State& state) {
  Window window(300, 40);
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  SelectObject(window.dc(), font);
  RECT r{40, 0, 300, 40};
  for (auto _ : state)
    DrawText(window.dc(), "Program Manager Accessories Notepad", -1, &r,
             DT_SINGLELINE | DT_VCENTER);
  SelectObject(window.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(BM_DrawTextListItem);

// Creating a font: the font search happens once, later creations hit the cache.
void BM_CreateFont(benchmark::State& state) {
  for (auto _ : state) {
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    DeleteObject(font);
  }
}
BENCHMARK(BM_CreateFont);

// Filling a whole 1024 × 768 surface: the cost floor of a full repaint.
void BM_FillScreen(benchmark::State& state) {
  Window window(1024, 768);
  const RECT all{0, 0, 1024, 768};
  for (auto _ : state) FillRect(window.dc(), &all, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
}
BENCHMARK(BM_FillScreen);

}  // namespace

// Reading one of the bar's 42 x 42 face pictures from its XPM text, as each start does.
void BM_ParseFaceXpm(benchmark::State& state) {
  std::string text = "static const char* face[] = {\n\"42 42 4 1\",\n";
  text += "\"  c None\",\n\". c #C0C0C0\",\n\"X c #808080\",\n\"o c black\",\n";
  for (int y = 0; y < 42; ++y) {
    std::string row;
    for (int x = 0; x < 42; ++x) row.push_back(" .Xo"[(x * 7 + y * 3) % 4]);
    text += "\"" + row + "\",\n";
  }
  text += "};\n";
  for (auto _ : state) benchmark::DoNotOptimize(w16::ParseXpm(text));
}
BENCHMARK(BM_ParseFaceXpm);

BENCHMARK_MAIN();
