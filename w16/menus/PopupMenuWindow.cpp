// A tracked popup menu's window, drawn the Windows 3.1 way: flat menu colour, a black frame,
// check marks in a column at the left, accelerators in a column of their own, separators
// as a line, greyed items in grey, the highlighted item in the highlight colours.
#include "menus/PopupMenuWindow.h"

#include <algorithm>

#include "user/ClassRegistration.h"
#include "user/PaintKit.h"
#include "user/ScopedDC.h"
#include "user/WindowObjects.h"

namespace w16 {

namespace {

constexpr char kClassName[] = "W16PopupMenu";
constexpr int kFrame = 1;

// The check mark, one string per row, 'x' for a pixel of the text colour.
constexpr const char* kCheckMark[] = {
    "......x", ".....xx", "x...xx.", "xx.xx..", ".xxx...", "..x....",
};
constexpr int kCheckMarkWidth = 7;
constexpr int kCheckMarkHeight = 6;

WindowObjects<PopupMenuWindow>& Windows() {
  static WindowObjects<PopupMenuWindow> windows;
  return windows;
}

void RegisterPopupMenuClass(WNDPROC proc) {
  RegisterClassOnce({kClassName, proc, CS_SAVEBITS, 0, nullptr});
}

int TextWidth(HDC dc, const std::string& text) {
  RECT r{0, 0, 0, 0};
  DrawText(dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return r.right - r.left;
}

}  // namespace

PopupMenuWindow::PopupMenuWindow(std::vector<MenuItem> items) : items_(std::move(items)) {
  RegisterPopupMenuClass(&PopupMenuWindow::WndProc);
  hwnd_ = CreateWindowEx(WS_EX_TOPMOST, kClassName, "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  if (!hwnd_) return;
  Windows().Attach(hwnd_, this);
  Layout();
}

PopupMenuWindow::~PopupMenuWindow() {
  if (!hwnd_) return;
  Windows().Detach(hwnd_);
  DestroyWindow(hwnd_);
}

const PopupMenuWindow* PopupMenuWindow::FromHandle(HWND hwnd) {
  return Windows().Find(hwnd);
}

void PopupMenuWindow::Layout() {
  const ScopedDC dc(hwnd_);
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int itemHeight = std::max(GetSystemMetrics(SM_CYMENU), tm.tmHeight + 2);
  checkColumn_ = std::max(tm.tmAveCharWidth * 2, kCheckMarkWidth + 4);

  int labelWidth = 0;
  int acceleratorWidth = 0;
  int y = kFrame;
  rows_.clear();
  for (const MenuItem& item : items_) {
    const int height = item.IsSeparator() ? itemHeight / 2 : itemHeight;
    rows_.push_back({y, y + height});
    y += height;
    if (item.IsSeparator()) continue;
    labelWidth = std::max(labelWidth, TextWidth(dc, item.Label()));
    acceleratorWidth = std::max(acceleratorWidth, TextWidth(dc, item.Accelerator()));
  }
  SelectObject(dc, oldFont);

  const int gap = acceleratorWidth ? tm.tmAveCharWidth * 2 : 0;
  acceleratorLeft_ = kFrame + checkColumn_ + labelWidth + gap;
  size_.cx = acceleratorLeft_ + acceleratorWidth + checkColumn_ + kFrame;
  size_.cy = y + kFrame;
}

void PopupMenuWindow::ShowAt(POINT topLeft) {
  SetWindowPos(hwnd_, HWND_TOPMOST, topLeft.x, topLeft.y, size_.cx, size_.cy,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  UpdateWindow(hwnd_);
}

bool PopupMenuWindow::Contains(POINT screen) const {
  RECT window;
  GetWindowRect(hwnd_, &window);
  return screen.x >= window.left && screen.x < window.right && screen.y >= window.top &&
         screen.y < window.bottom;
}

int PopupMenuWindow::ItemAt(POINT screen) const {
  if (!Contains(screen)) return -1;
  ScreenToClient(hwnd_, &screen);
  if (screen.x < kFrame || screen.x >= size_.cx - kFrame) return -1;
  for (int i = 0; i < int(rows_.size()); ++i) {
    if (screen.y >= rows_[i].top && screen.y < rows_[i].bottom) return i;
  }
  return -1;
}

RECT PopupMenuWindow::ItemRect(int index) const {
  RECT rect = RowRect(index);
  POINT origin{0, 0};
  ClientToScreen(hwnd_, &origin);
  return RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x,
              rect.bottom + origin.y};
}

void PopupMenuWindow::Highlight(int index) {
  if (index == highlighted_) return;
  const int previous = highlighted_;
  highlighted_ = index;
  for (int changed : {previous, index}) {
    if (changed < 0) continue;
    const RECT rect = RowRect(changed);
    InvalidateRect(hwnd_, &rect, FALSE);
  }
  UpdateWindow(hwnd_);
}

RECT PopupMenuWindow::RowRect(int index) const {
  return {kFrame, rows_[index].top, size_.cx - kFrame, rows_[index].bottom};
}

void PopupMenuWindow::OnPaint() {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd_, &ps);
  const RECT frame{0, 0, size_.cx, size_.cy};
  const HBRUSH frameBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
  FrameRect(dc, &frame, frameBrush);
  DeleteObject(frameBrush);
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < int(rows_.size()); ++i) DrawItem(dc, i);
  SelectObject(dc, oldFont);
  EndPaint(hwnd_, &ps);
}

void PopupMenuWindow::DrawItem(HDC dc, int index) const {
  const MenuItem& item = items_[index];
  const RECT row = RowRect(index);
  const bool highlighted = index == highlighted_ && !item.IsSeparator();
  Fill(dc, row, GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_MENU));
  if (item.IsSeparator()) {
    const int y = (row.top + row.bottom) / 2;
    Fill(dc, RECT{row.left, y, row.right, y + 1}, GetSysColor(COLOR_MENUTEXT));
    return;
  }
  COLORREF color = GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  if (item.flags & MF_GRAYED) color = GetSysColor(COLOR_GRAYTEXT);
  SetTextColor(dc, color);
  if (item.flags & MF_CHECKED) DrawCheckMark(dc, row, color);

  const std::string label = item.Label();
  RECT labelRect{row.left + checkColumn_, row.top, acceleratorLeft_, row.bottom};
  DrawText(dc, label.c_str(), int(label.size()), &labelRect, DT_SINGLELINE | DT_VCENTER);
  const std::string accelerator = item.Accelerator();
  if (!accelerator.empty()) {
    RECT acceleratorRect{acceleratorLeft_, row.top, row.right, row.bottom};
    DrawText(dc, accelerator.c_str(), int(accelerator.size()), &acceleratorRect,
             DT_SINGLELINE | DT_VCENTER);
  }
}

void PopupMenuWindow::DrawCheckMark(HDC dc, const RECT& row, COLORREF color) const {
  const int left = row.left + (checkColumn_ - kCheckMarkWidth) / 2;
  const int top = row.top + (row.bottom - row.top - kCheckMarkHeight) / 2;
  for (int y = 0; y < kCheckMarkHeight; ++y) {
    for (int x = 0; x < kCheckMarkWidth; ++x) {
      if (kCheckMark[y][x] == 'x') SetPixel(dc, left + x, top + y, color);
    }
  }
}

LRESULT CALLBACK PopupMenuWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  PopupMenuWindow* self = Windows().Find(hwnd);
  switch (message) {
    case WM_PAINT:
      if (!self) break;
      self->OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills every pixel
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_CANCELMODE:
      if (self) self->cancelled_ = true;
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace w16
