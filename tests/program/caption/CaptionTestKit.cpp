#include "CaptionTestKit.h"

namespace captiontest {

namespace {

LRESULT CALLBACK TestWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Handlers().find(message);
  if (it != Handlers().end()) return it->second(hwnd, message, wParam, lParam);
  return SmallCaptionWndProc(hwnd, message, wParam, lParam);
}

}  // namespace

w16::HeadlessScreen& Display() {
  return *w16::Headless();
}

std::map<UINT, Handler>& Handlers() {
  static std::map<UINT, Handler> handlers;
  return handlers;
}

void RegisterClasses() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = TestWndProc;
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = "SmallCaptionTest";
  RegisterClass(&wc);
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "DefaultTest";
  RegisterClass(&wc);
}

HWND MakeWindow(DWORD style, int width, int height, LPCSTR className) {
  HWND hwnd = CreateWindow(className, "Pelmora", style, 100, 100, width, height, 0, 0, 0, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return hwnd;
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

w16::Surface Shot(HWND hwnd) {
  return Display().WindowShot(hwnd);
}

uint32_t Argb(COLORREF color) {
  return 0xFF000000u | (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) |
         GetBValue(color);
}

POINT OnScreen(HWND hwnd, int x, int y) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  return POINT{rect.left + x, rect.top + y};
}

std::string Picture(const w16::Surface& surface, const RECT& rect,
                    const std::map<uint32_t, char>& legend) {
  std::string picture;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      auto it = legend.find(surface.Pixel(x, y) | 0xFF000000u);
      picture += it == legend.end() ? '?' : it->second;
    }
    picture += '\n';
  }
  return picture;
}

}  // namespace captiontest
