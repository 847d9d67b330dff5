#include "support/UserTestKit.h"

#include <cctype>

namespace testkit {

namespace {

LRESULT CALLBACK TestWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Handlers().find(message);
  if (it != Handlers().end()) return it->second(hwnd, message, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::map<UINT, Handler>& Handlers() {
  static std::map<UINT, Handler> handlers;
  return handlers;
}

void RegisterTestClasses() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = TestWndProc;
  wc.hbrBackground = COLOR_WINDOW + 1;
  wc.lpszClassName = "TestWindow";
  RegisterClass(&wc);
  wc.style = 0;
  wc.hbrBackground = COLOR_BTNFACE + 1;
  wc.lpszClassName = "PlainWindow";
  RegisterClass(&wc);
}

HWND MakeTopLevel(int x, int y, int width, int height, DWORD style, LPCSTR className, HWND owner) {
  return CreateWindow(className, "Test", style, x, y, width, height, owner, 0, 0, nullptr);
}

HWND MakeChild(HWND parent, int id, int x, int y, int width, int height, DWORD style,
               LPCSTR className) {
  return CreateWindow(className, "", style, x, y, width, height, parent, HMENU(id), 0, nullptr);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

int QuitCode() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return int(msg.wParam);
    DispatchMessage(&msg);
  }
  return -1;
}

w16::HeadlessScreen& Display() {
  return *w16::Headless();
}

std::string TextOf(HWND hwnd) {
  std::string text(std::size_t(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(std::size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
  return text;
}

std::string ItemText(HWND dialog, int id) {
  return TextOf(GetDlgItem(dialog, id));
}

// Each ASCII character as the key that types it; one outside ASCII (its UTF-8 bytes) as the
// input method types it, with a key of no meaning of its own.
void Type(const std::string& text) {
  constexpr int kFullStopKey = 0xBE;
  constexpr int kSlashKey = 0xBF;
  constexpr int kInputMethodKey = 0xE5;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const auto c = static_cast<unsigned char>(text[at]);
    const int vk = std::isalnum(c) ? std::toupper(c)
                   : c == '.'      ? kFullStopKey
                   : c < 0x80      ? kSlashKey
                                   : kInputMethodKey;
    Display().TypeKey(vk, text.substr(at, end - at));
    at = end;
  }
}

uint32_t Argb(COLORREF color) {
  return 0xFF000000u | (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) |
         GetBValue(color);
}

w16::Surface Shot(HWND topLevel) {
  return Display().WindowShot(topLevel);
}

bool AllOf(const w16::Surface& surface, const RECT& rect, uint32_t color) {
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if ((surface.Pixel(x, y) | 0xFF000000u) != color) return false;
  return true;
}

}  // namespace testkit
