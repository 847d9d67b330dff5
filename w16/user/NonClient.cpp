#include "user/NonClient.h"

#include <w16/gdi.h>

#include "pixels/Geometry.h"
#include "user/PaintKit.h"
#include "user/ScopedDC.h"
#include "user/UserState.h"
#include "user/WindowScrollBars.h"

namespace w16 {

namespace {

enum class Frame { kNone, kBorder, kDialog, kThick };

Frame FrameOf(const Window* window) {
  if (window->style & WS_THICKFRAME) return Frame::kThick;
  if ((window->exStyle & WS_EX_DLGMODALFRAME) || (window->style & WS_CAPTION) == WS_DLGFRAME)
    return Frame::kDialog;
  if (window->style & WS_BORDER) return Frame::kBorder;
  return Frame::kNone;
}

// A frame of the given thickness: an outer and an inner line in the frame colour with the
// body between them.
void PaintThickFrame(HDC dc, RECT rect, POINT size, COLORREF body) {
  const COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
  Outline(dc, rect, line);
  for (int i = 1; i < std::max(size.x, size.y) - 1; ++i) {
    rect = Inflate(rect, -1, -1);
    Outline(dc, rect, body);
  }
  Outline(dc, Inflate(rect, -1, -1), line);
}

// The system-menu box: light grey with a white bar outlined in black and shadowed in grey.
void PaintSysMenuBox(HDC dc, const RECT& box, bool pressed) {
  Fill(dc, box, RGB(192, 192, 192));
  const int c = box.top + (Height(box) - 1) / 2;
  const RECT shadow{box.left + 3, c, box.right - 1, c + 3};
  Fill(dc, shadow, RGB(128, 128, 128));
  const RECT bar = Offset(shadow, -1, -1);
  Fill(dc, bar, RGB(0, 0, 0));
  Fill(dc, Inflate(bar, -1, -1), RGB(255, 255, 255));
  if (pressed) InvertRect(dc, &box);
}

// A black triangle pointing up or down, centred in rect.
void PaintArrow(HDC dc, const RECT& rect, bool up) {
  const int rows = std::max(1, Width(rect) / 4);
  const int cx = rect.left + Width(rect) / 2;
  const int top = rect.top + (Height(rect) - rows) / 2;
  for (int i = 0; i < rows; ++i) {
    const int half = up ? i : rows - 1 - i;
    Fill(dc, RECT{cx - half - 1, top + i, cx + half, top + i + 1}, RGB(0, 0, 0));
  }
}

// A minimize or maximize box: a grey button with a white and grey bevel and its arrows.
void PaintArrowBox(HDC dc, const RECT& box, bool pressed, bool minimize, bool zoomed) {
  Fill(dc, box, RGB(192, 192, 192));
  RECT glyph = box;
  if (pressed) {
    Fill(dc, RECT{box.left, box.top, box.right, box.top + 1}, RGB(128, 128, 128));
    Fill(dc, RECT{box.left, box.top, box.left + 1, box.bottom}, RGB(128, 128, 128));
    glyph = Offset(glyph, 1, 1);
  } else {
    Fill(dc, RECT{box.left, box.top, box.right - 1, box.top + 1}, RGB(255, 255, 255));
    Fill(dc, RECT{box.left, box.top, box.left + 1, box.bottom - 1}, RGB(255, 255, 255));
    Fill(dc, RECT{box.right - 2, box.top + 1, box.right, box.bottom}, RGB(128, 128, 128));
    Fill(dc, RECT{box.left + 1, box.bottom - 2, box.right, box.bottom}, RGB(128, 128, 128));
  }
  if (minimize) {
    PaintArrow(dc, glyph, false);
  } else if (zoomed) {
    const int half = Height(glyph) / 2;
    PaintArrow(dc, RECT{glyph.left, glyph.top + 1, glyph.right, glyph.top + half}, true);
    PaintArrow(dc, RECT{glyph.left, glyph.top + half, glyph.right, glyph.bottom - 1}, false);
  } else {
    PaintArrow(dc, glyph, true);
  }
}

void PaintCaption(HDC dc, Window* window, bool active) {
  const CaptionLayout layout = LayoutCaption(window);
  const COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
  Fill(dc, layout.bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  Fill(dc,
       RECT{layout.caption.left, layout.bar.bottom, layout.caption.right, layout.caption.bottom},
       line);
  if (!Empty(layout.sysMenu)) {
    PaintSysMenuBox(dc, layout.sysMenu, false);
    Fill(dc,
         RECT{layout.sysMenu.right, layout.bar.top, layout.sysMenu.right + 1, layout.bar.bottom},
         line);
  }
  for (const RECT* box : {&layout.minBox, &layout.maxBox}) {
    if (Empty(*box)) continue;
    Fill(dc, RECT{box->left - 1, layout.bar.top, box->left, layout.bar.bottom}, line);
    PaintArrowBox(dc, *box, false, box == &layout.minBox, window->Zoomed());
  }
  if (window->text.empty() || Empty(layout.text)) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  RECT text = layout.text;
  DrawText(dc, window->text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
}

// A DC on the window's frame: the whole window less its client area.
HDC FrameDC(Window* window) {
  HDC dc = GetWindowDC(window->hwnd);
  if (!dc) return 0;
  const RECT client = Offset(window->client, -window->rect.left, -window->rect.top);
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  return dc;
}

}  // namespace

POINT FrameSize(const Window* window) {
  switch (FrameOf(window)) {
    case Frame::kThick:
      return POINT{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
    case Frame::kDialog:
      return POINT{GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)};
    case Frame::kBorder:
      return POINT{GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
    default:
      return POINT{0, 0};
  }
}

bool HasCaption(const Window* window) {
  return (window->style & WS_CAPTION) == WS_CAPTION;
}

CaptionLayout LayoutCaption(const Window* window) {
  CaptionLayout layout;
  if (!HasCaption(window) || window->Iconic()) return layout;
  const POINT frame = FrameSize(window);
  const int width = Width(window->rect);
  layout.caption =
      RECT{frame.x, frame.y, width - frame.x, frame.y + GetSystemMetrics(SM_CYCAPTION) - 1};
  layout.bar = RECT{layout.caption.left, layout.caption.top, layout.caption.right,
                    layout.caption.bottom - 1};
  const int box = GetSystemMetrics(SM_CXSIZE);
  RECT rest = layout.bar;
  if (window->style & WS_SYSMENU) {
    layout.sysMenu = RECT{rest.left, rest.top, rest.left + box, rest.bottom};
    rest.left += box + 1;
  }
  if (window->style & WS_MAXIMIZEBOX) {
    layout.maxBox = RECT{rest.right - box, rest.top, rest.right, rest.bottom};
    rest.right -= box + 1;
  }
  if (window->style & WS_MINIMIZEBOX) {
    layout.minBox = RECT{rest.right - box, rest.top, rest.right, rest.bottom};
    rest.right -= box + 1;
  }
  layout.text = Empty(rest) ? RECT{} : rest;
  return layout;
}

RECT FrameInterior(const Window* window, const RECT& rect) {
  if (window->Iconic()) return rect;
  const POINT frame = FrameSize(window);
  RECT client = Inflate(rect, -frame.x, -frame.y);
  if (HasCaption(window)) client.top += GetSystemMetrics(SM_CYCAPTION) - 1;
  if (client.bottom < client.top) client.bottom = client.top;
  if (client.right < client.left) client.right = client.left;
  return client;
}

RECT DefaultClientRect(const Window* window, const RECT& rect) {
  RECT client = FrameInterior(window, rect);
  const RECT bar = VerticalScrollBarRect(window, Offset(rect, -rect.left, -rect.top));
  if (!Empty(bar)) client.right = std::max(client.left, rect.left + bar.left);
  return client;
}

int DefaultHitTest(const Window* window, POINT screenPoint) {
  const RECT screen = ScreenRect(window);
  if (!Contains(screen, screenPoint)) return HTNOWHERE;
  if (window->Iconic()) return HTCAPTION;
  if (Contains(ScreenClient(window), screenPoint)) return HTCLIENT;
  const POINT p{screenPoint.x - screen.left, screenPoint.y - screen.top};
  if (Contains(VerticalScrollBarRect(window, Offset(screen, -screen.left, -screen.top)), p))
    return HTVSCROLL;
  const int width = Width(screen), height = Height(screen);
  const POINT frame = FrameSize(window);
  const bool inFrame =
      p.x < frame.x || p.y < frame.y || p.x >= width - frame.x || p.y >= height - frame.y;
  if (inFrame) {
    if (FrameOf(window) != Frame::kThick || window->Zoomed()) return HTBORDER;
    const int cornerX = GetSystemMetrics(SM_CXSIZE), cornerY = GetSystemMetrics(SM_CYSIZE);
    const bool left = p.x < cornerX, right = p.x >= width - cornerX;
    const bool top = p.y < cornerY, bottom = p.y >= height - cornerY;
    if (p.y < frame.y) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (p.y >= height - frame.y) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < frame.x) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  const CaptionLayout layout = LayoutCaption(window);
  if (Contains(layout.sysMenu, p)) return HTSYSMENU;
  if (Contains(layout.minBox, p)) return HTREDUCE;
  if (Contains(layout.maxBox, p)) return HTZOOM;
  if (Contains(layout.caption, p)) return HTCAPTION;
  return HTNOWHERE;
}

void PaintFrame(Window* window, bool active) {
  if (window->Iconic()) return;
  const ScopedDC dc(window->hwnd, FrameDC(window));
  if (!dc) return;
  const RECT whole{0, 0, Width(window->rect), Height(window->rect)};
  const POINT size = FrameSize(window);
  switch (FrameOf(window)) {
    case Frame::kThick:
      PaintThickFrame(dc, whole, size,
                      GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
      break;
    case Frame::kDialog:
      PaintThickFrame(dc, whole, size,
                      GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
      break;
    case Frame::kBorder:
      Outline(dc, whole, GetSysColor(COLOR_WINDOWFRAME));
      break;
    case Frame::kNone:
      break;
  }
  if (HasCaption(window)) PaintCaption(dc, window, active);
  PaintVerticalScrollBar(window, dc);
}

void PaintCaptionBox(Window* window, int hit, bool pressed) {
  const CaptionLayout layout = LayoutCaption(window);
  const ScopedDC dc(window->hwnd, FrameDC(window));
  if (!dc) return;
  if (hit == HTSYSMENU && !Empty(layout.sysMenu)) PaintSysMenuBox(dc, layout.sysMenu, pressed);
  if (hit == HTREDUCE && !Empty(layout.minBox))
    PaintArrowBox(dc, layout.minBox, pressed, true, false);
  if (hit == HTZOOM && !Empty(layout.maxBox))
    PaintArrowBox(dc, layout.maxBox, pressed, false, window->Zoomed());
}

}  // namespace w16
