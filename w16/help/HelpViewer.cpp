#include "help/HelpViewer.h"

#include <algorithm>
#include <map>

#include "user/PaintKit.h"
#include "user/ScopedDC.h"
#include "user/WindowObjects.h"

namespace w16 {

namespace {

constexpr char kClassName[] = "W16HelpViewer";
constexpr int kMargin = 8;  // around the topic's text and the list's entries
constexpr int kParagraphGap = 6;
constexpr int kListItemIndent = 14;  // a list item's text, right of its bullet
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

std::map<std::string, HelpViewer*>& ViewersByFile() {
  static std::map<std::string, HelpViewer*> viewers;
  return viewers;
}

WindowObjects<HelpViewer>& ViewersByWindow() {
  static WindowObjects<HelpViewer> viewers;
  return viewers;
}

HelpViewer* creating = nullptr;  // the viewer whose window CreateWindow is making

int LineHeight(HDC dc) {
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

}  // namespace

HelpViewer* HelpViewer::ForFile(const std::string& path) {
  const auto found = ViewersByFile().find(path);
  return found == ViewersByFile().end() ? nullptr : found->second;
}

std::vector<HelpViewer*> HelpViewer::All() {
  std::vector<HelpViewer*> viewers;
  for (const auto& [path, viewer] : ViewersByFile()) viewers.push_back(viewer);
  return viewers;
}

HelpViewer* HelpViewer::Create(const std::string& path, HelpFile file) {
  WNDCLASS wc{};
  if (!GetClassInfo(0, kClassName, &wc)) {
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClass(&wc)) return nullptr;
  }
  HelpViewer* viewer = new HelpViewer(path, std::move(file));
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const int width = std::min(560, screen.right);
  const int height = std::min(460, screen.bottom);
  creating = viewer;
  const HWND hwnd =
      CreateWindow(kClassName, viewer->file_.Title().c_str(), WS_OVERLAPPEDWINDOW,
                   std::max(0, screen.right - width - 24), std::min(32, screen.bottom - height),
                   width, height, 0, 0, 0, nullptr);
  creating = nullptr;
  if (!hwnd) {
    delete viewer;
    return nullptr;
  }
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return viewer;
}

HelpViewer::HelpViewer(std::string path, HelpFile file)
    : path_(std::move(path)), file_(std::move(file)), current_(file_.ContentsIndex()) {
  bodyFont_ = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv");
}

HelpViewer::~HelpViewer() {
  if (bodyFont_) DeleteObject(bodyFont_);
}

void HelpViewer::Quit(HWND application) {
  owners_.erase(application);
  std::erase_if(owners_, [](HWND owner) { return !IsWindow(owner); });
  if (owners_.empty()) DestroyWindow(hwnd_);
}

void HelpViewer::ShowTopic(size_t index, std::string message) {
  current_ = std::min(index, file_.Topics().size() - 1);
  message_ = std::move(message);
  textScroll_.SetPos(0);
  Layout();
  // Keep the chosen entry of the list in view.
  const int itemTop = int(current_) * itemHeight_;
  if (itemTop < listScroll_.Pos())
    listScroll_.SetPos(itemTop);
  else if (itemTop + itemHeight_ > listScroll_.Pos() + listScroll_.Page())
    listScroll_.SetPos(itemTop + itemHeight_ - listScroll_.Page());
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void HelpViewer::BringForward() {
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  BringWindowToTop(hwnd_);
  SetActiveWindow(hwnd_);
}

LRESULT CALLBACK HelpViewer::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HelpViewer* viewer = nullptr;
  if (message == WM_NCCREATE && creating) {
    viewer = creating;
    viewer->hwnd_ = hwnd;
    ViewersByWindow().Attach(hwnd, viewer);
    ViewersByFile()[viewer->path_] = viewer;
  } else {
    viewer = ViewersByWindow().Find(hwnd);
  }
  if (!viewer) return DefWindowProc(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ViewersByWindow().Detach(hwnd);
    ViewersByFile().erase(viewer->path_);
    delete viewer;
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  return viewer->Handle(message, wParam, lParam);
}

LRESULT HelpViewer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Layout();
      return 0;
    case WM_SIZE:
      WMSize();
      return 0;
    case WM_PAINT:
      WMPaint();
      return 0;
    case WM_KEYDOWN:
      WMKeyDown(wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      WMLButtonDown(MAKEPOINT(lParam));
      return 0;
    case WM_MOUSEMOVE:
      WMMouseMove(MAKEPOINT(lParam));
      return 0;
    case WM_LBUTTONUP:
      WMLButtonUp();
      return 0;
    case WM_CANCELMODE:
      if (dragging_) WMLButtonUp();
      break;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, 240);
      info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, 160);
      return 0;
    }
  }
  return DefWindowProc(hwnd_, message, wParam, lParam);
}

void HelpViewer::WMSize() {
  Layout();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void HelpViewer::Layout() {
  RECT client;
  GetClientRect(hwnd_, &client);
  const ScopedDC dc(hwnd_);
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  titleHeight_ = LineHeight(dc);
  SelectObject(dc, bodyFont_);
  lineHeight_ = LineHeight(dc);
  itemHeight_ = lineHeight_ + 2;
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);

  // The message line along the bottom, above it the list (two fifths of the width, at most
  // 220 pixels) and the text, each with its scroll bar at its right edge, one-pixel rules
  // between them.
  messageRect_ = RECT{0, std::max(0, client.bottom - itemHeight_ - 2), client.right, client.bottom};
  const int paneBottom = std::max(0, messageRect_.top - 1);
  const int listRight = std::min(220, client.right * 2 / 5);
  listRect_ = RECT{0, 0, listRight, paneBottom};
  const int listTotal = int(file_.Topics().size()) * itemHeight_ + kMargin / 2;
  listScroll_.SetRange(listTotal, paneBottom);
  if (listScroll_.Visible()) listRect_.right = std::max(0, listRight - scrollWidth);
  listScroll_.SetRect(RECT{listRect_.right, 0, listRight, paneBottom});

  textRect_ = RECT{listRight + 1, 0, client.right, paneBottom};
  LayoutText(dc, textRect_.right - textRect_.left);
  const int textTotal = placed_.empty() ? 0 : placed_.back().top + placed_.back().height + kMargin;
  textScroll_.SetRange(textTotal, paneBottom);
  if (textScroll_.Visible()) {
    textRect_.right = std::max(textRect_.left, client.right - scrollWidth);
    LayoutText(dc, textRect_.right - textRect_.left);
    const int narrowTotal =
        placed_.empty() ? 0 : placed_.back().top + placed_.back().height + kMargin;
    textScroll_.SetRange(narrowTotal, paneBottom);
  }
  textScroll_.SetRect(RECT{textRect_.right, 0, client.right, paneBottom});
  SelectObject(dc, oldFont);
}

// Places the title (placed_[0]) and the paragraphs of the current topic for a pane of this
// width; the body font is selected into dc.
void HelpViewer::LayoutText(HDC dc, int width) {
  placed_.clear();
  const HelpTopic& topic = file_.Topics()[current_];
  const int textWidth = std::max(1, width - 2 * kMargin);
  const HGDIOBJ bodyFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  RECT title{0, 0, textWidth, 0};
  DrawText(dc, topic.title.c_str(), -1, &title, kTextFormat | DT_CALCRECT);
  SelectObject(dc, bodyFont);
  placed_.push_back(Placed{kMargin, std::max(int(title.bottom), titleHeight_)});
  int top = kMargin + placed_[0].height + 2 * kParagraphGap;
  for (const HelpParagraph& paragraph : topic.paragraphs) {
    const int indent = paragraph.listItem ? kListItemIndent : 0;
    RECT rect{0, 0, std::max(1, textWidth - indent), 0};
    DrawText(dc, paragraph.text.c_str(), -1, &rect, kTextFormat | DT_CALCRECT);
    const int height = std::max(int(rect.bottom), lineHeight_);
    placed_.push_back(Placed{top, height});
    top += height + kParagraphGap;
  }
}

void HelpViewer::WMPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  RECT client;
  GetClientRect(hwnd_, &client);
  FillSysColor(dc, RECT{listScroll_.Rect().right, 0, textRect_.left, messageRect_.top},
               COLOR_WINDOWFRAME);
  FillSysColor(dc, RECT{0, messageRect_.top - 1, client.right, messageRect_.top},
               COLOR_WINDOWFRAME);
  PaintList(dc);
  PaintText(dc);
  listScroll_.Paint(dc);
  textScroll_.Paint(dc);
  PaintMessageLine(dc);
  EndPaint(hwnd_, &paint);
}

RECT HelpViewer::TopicEntryRect(size_t index) const {
  const int top = listRect_.top + kMargin / 2 + int(index) * itemHeight_ - listScroll_.Pos();
  return RECT{listRect_.left + 2, top, listRect_.right - 2, top + itemHeight_};
}

void HelpViewer::PaintList(HDC dc) {
  FillSysColor(dc, listRect_, COLOR_WINDOW);
  SaveDC(dc);
  IntersectClipRect(dc, listRect_.left, listRect_.top, listRect_.right, listRect_.bottom);
  SelectObject(dc, bodyFont_);
  SetBkMode(dc, TRANSPARENT);
  const std::vector<HelpTopic>& topics = file_.Topics();
  for (size_t i = 0; i < topics.size(); ++i) {
    const RECT item = TopicEntryRect(i);
    if (item.top >= listRect_.bottom || item.bottom <= listRect_.top) continue;
    const bool selected = i == current_;
    if (selected) FillSysColor(dc, item, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text{item.left + 4, item.top + 1, item.right - 2, item.bottom};
    DrawText(dc, topics[i].title.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  RestoreDC(dc, -1);
}

void HelpViewer::PaintText(HDC dc) {
  FillSysColor(dc, textRect_, COLOR_WINDOW);
  if (placed_.empty()) return;
  SaveDC(dc);
  IntersectClipRect(dc, textRect_.left, textRect_.top, textRect_.right, textRect_.bottom);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const HelpTopic& topic = file_.Topics()[current_];
  const int left = textRect_.left + kMargin;
  const int right = textRect_.right - kMargin;
  const int origin = textRect_.top - textScroll_.Pos();
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  RECT title{left, origin + placed_[0].top, right, origin + placed_[0].top + placed_[0].height};
  DrawText(dc, topic.title.c_str(), -1, &title, kTextFormat);
  SelectObject(dc, bodyFont_);
  HBRUSH bullet = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
  for (size_t i = 0; i < topic.paragraphs.size(); ++i) {
    const HelpParagraph& paragraph = topic.paragraphs[i];
    const Placed& place = placed_[i + 1];
    const int top = origin + place.top;
    if (top >= textRect_.bottom || top + place.height <= textRect_.top) continue;
    const int indent = paragraph.listItem ? kListItemIndent : 0;
    if (paragraph.listItem) {
      const int middle = top + lineHeight_ / 2;
      const RECT dot{left + 3, middle - 2, left + 7, middle + 2};
      FillRect(dc, &dot, bullet);
    }
    RECT rect{left + indent, top, right, top + place.height};
    DrawText(dc, paragraph.text.c_str(), -1, &rect, kTextFormat);
  }
  DeleteObject(bullet);
  RestoreDC(dc, -1);
}

void HelpViewer::PaintMessageLine(HDC dc) {
  FillSysColor(dc, messageRect_, COLOR_BTNFACE);
  if (message_.empty()) return;
  const HGDIOBJ oldFont = SelectObject(dc, bodyFont_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT text{messageRect_.left + kMargin, messageRect_.top, messageRect_.right - kMargin,
            messageRect_.bottom};
  DrawText(dc, message_.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
}

bool HelpViewer::ScrollText(int pos) {
  if (!textScroll_.SetPos(pos)) return false;
  InvalidateRect(hwnd_, &textRect_, TRUE);
  const RECT bar = textScroll_.Rect();
  InvalidateRect(hwnd_, &bar, TRUE);
  return true;
}

void HelpViewer::WMKeyDown(WPARAM key) {
  const int page = std::max(lineHeight_, textScroll_.Page() - lineHeight_);
  switch (key) {
    case VK_UP:
      ScrollText(textScroll_.Pos() - lineHeight_);
      break;
    case VK_DOWN:
      ScrollText(textScroll_.Pos() + lineHeight_);
      break;
    case VK_PRIOR:
      ScrollText(textScroll_.Pos() - page);
      break;
    case VK_NEXT:
      ScrollText(textScroll_.Pos() + page);
      break;
    case VK_HOME:
      ScrollText(0);
      break;
    case VK_END:
      ScrollText(textScroll_.MaxPos());
      break;
    case VK_TAB:  // the next topic of the list; with Shift the one before
      if (GetKeyState(VK_SHIFT) < 0) {
        if (current_ > 0) ShowTopic(current_ - 1);
      } else if (current_ + 1 < file_.Topics().size()) {
        ShowTopic(current_ + 1);
      }
      break;
  }
}

void HelpViewer::ScrollBarAction(HelpScrollBar& bar, HelpScrollBar::Part part, int line,
                                 POINT point) {
  const int page = std::max(line, bar.Page() - line);
  int pos = bar.Pos();
  switch (part) {
    case HelpScrollBar::Part::kLineUp:
      pos -= line;
      break;
    case HelpScrollBar::Part::kLineDown:
      pos += line;
      break;
    case HelpScrollBar::Part::kPageUp:
      pos -= page;
      break;
    case HelpScrollBar::Part::kPageDown:
      pos += page;
      break;
    case HelpScrollBar::Part::kThumb:
      bar.BeginThumbDrag(point);
      dragging_ = &bar;
      SetCapture(hwnd_);
      return;
    case HelpScrollBar::Part::kNone:
      return;
  }
  if (bar.SetPos(pos)) InvalidateRect(hwnd_, nullptr, TRUE);
}

void HelpViewer::WMLButtonDown(POINT point) {
  if (const HelpScrollBar::Part part = textScroll_.HitTest(point);
      part != HelpScrollBar::Part::kNone) {
    ScrollBarAction(textScroll_, part, lineHeight_, point);
  } else if (const HelpScrollBar::Part listPart = listScroll_.HitTest(point);
             listPart != HelpScrollBar::Part::kNone) {
    ScrollBarAction(listScroll_, listPart, itemHeight_, point);
  } else if (Contains(listRect_, point)) {
    for (size_t i = 0; i < file_.Topics().size(); ++i) {
      if (Contains(TopicEntryRect(i), point)) ShowTopic(i);
    }
  }
}

void HelpViewer::WMMouseMove(POINT point) {
  if (dragging_ && dragging_->DragThumbTo(point)) InvalidateRect(hwnd_, nullptr, TRUE);
}

void HelpViewer::WMLButtonUp() {
  if (!dragging_) return;
  dragging_ = nullptr;
  ReleaseCapture();
}

}  // namespace w16
