// The list box's messages: the LB_ requests of its owner, focus, keyboard, mouse and
// scrolling. A list dropped by a combo box takes the mouse the combo box's way.
#include "controls/ListBoxControl.h"

#include <w16/gdi.h>

#include <cctype>
#include <cstring>
#include <memory>

#include "controls/ComboBoxControl.h"
#include "controls/ControlLook.h"
#include "controls/DirectoryListing.h"
#include "controls/ListBox.h"
#include "controls/ListBoxPainter.h"
#include "pixels/Geometry.h"
#include "user/ClassRegistration.h"
#include "user/ScopedDC.h"
#include "user/WindowScrollBars.h"
#include "user/WindowStates.h"

namespace w16 {

namespace {

WindowStates<ListBox>& Boxes() {
  static WindowStates<ListBox> boxes;
  return boxes;
}

// Mouse state of a press in the list.
struct Press {
  bool tracking = false;
  int selectedBefore = -1;
  POINT last{};  // where the pointer was last seen, in client coordinates
};

// While the pointer is held above or below the list, it scrolls on this timer.
constexpr UINT kDragScrollTimer = 0xFFF1;
constexpr UINT kDragScrollDelay = 50;
WindowStates<Press>& Presses() {
  static WindowStates<Press> presses;
  return presses;
}

// wParam carries item indexes as 16-bit signed numbers (-1 is 0xFFFF).
int IndexOf(WPARAM wParam) {
  return int(short(wParam));
}

int FontHeight(HWND hwnd, HFONT font) {
  const ScopedDC dc(hwnd);
  const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  return tm.tmHeight;
}

// The owner fixes the height of owner-drawn items once, when the list is made.
int MeasuredHeight(ListBox& box) {
  const int standard = FontHeight(box.Hwnd(), box.Font());
  if (!box.OwnerDrawn()) return standard;
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_LISTBOX;
  measure.CtlID = UINT(GetDlgCtrlID(box.Hwnd()));
  RECT client;
  GetClientRect(box.Hwnd(), &client);
  measure.itemWidth = UINT(client.right);
  measure.itemHeight = UINT(standard);
  if (const HWND parent = GetParent(box.Hwnd())) {
    SendMessage(parent, WM_MEASUREITEM, WPARAM(measure.CtlID), reinterpret_cast<LPARAM>(&measure));
  }
  return int(measure.itemHeight);
}

LRESULT OnCreate(HWND hwnd) {
  ListBox& box = Boxes().Make(hwnd, hwnd);
  box.SetItemHeight(MeasuredHeight(box));
  box.FitHeight();
  box.UpdateScrollBar();
  return 0;
}

ListItem ItemFrom(const ListBox& box, LPARAM lParam) {
  if (!box.HasStrings()) return ListItem{std::string(), DWORD(lParam)};
  const char* text = reinterpret_cast<const char*>(lParam);
  return ListItem{text ? text : "", 0};
}

LRESULT OnGetText(const ListBox& box, int index, LPARAM lParam) {
  if (!box.Valid(index) || !lParam) return LB_ERR;
  char* buffer = reinterpret_cast<char*>(lParam);
  if (!box.HasStrings()) {
    const DWORD data = box.Item(index).data;
    std::memcpy(buffer, &data, sizeof data);
    return sizeof data;
  }
  const std::string& text = box.Item(index).text;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return LRESULT(text.size());
}

LRESULT OnSetCurSel(ListBox& box, int index) {
  box.Select(index);
  return box.Valid(index) ? index : LB_ERR;
}

LRESULT OnDir(ListBox& box, WPARAM attributes, LPARAM lParam) {
  const char* spec = reinterpret_cast<const char*>(lParam);
  std::vector<std::string> names = ListDirectory(spec ? spec : "*.*", UINT(attributes));
  if (names.empty()) return LB_ERR;
  return box.AddMany(std::move(names));
}

void Redraw(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
}

void OnPaint(ListBox& box) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(box.Hwnd(), &ps);
  PaintListBox(box, dc);
  EndPaint(box.Hwnd(), &ps);
}

// Keyboard: the arrows, the page keys, Home and End move the selection; the selection
// changed by the user is announced.
bool OnKeyDown(ListBox& box, WPARAM key) {
  if (box.Count() == 0)
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME ||
           key == VK_END;
  const int page = std::max(1, box.VisibleCount() - 1);
  const int caret = box.Caret();
  // With nothing selected the first move selects the item with the focus rectangle.
  const int from = box.Selected() < 0 ? caret : -1;
  int target;
  switch (key) {
    case VK_UP:
      target = from >= 0 ? from : caret - 1;
      break;
    case VK_DOWN:
      target = from >= 0 ? from : caret + 1;
      break;
    case VK_PRIOR:
      target = caret - page;
      break;
    case VK_NEXT:
      target = caret + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = box.Count() - 1;
      break;
    default:
      return false;
  }
  target = std::clamp(target, 0, box.Count() - 1);
  if (target == box.Selected()) return true;
  box.Select(target);
  box.Notify(LBN_SELCHANGE);
  return true;
}

// A typed letter selects the next item that starts with it.
void OnChar(ListBox& box, WPARAM ch) {
  if (!box.HasStrings() || ch < ' ') return;
  const char prefix[2] = {char(ch), '\0'};
  const int found = box.Find(box.Caret(), prefix, 0);
  if (found == LB_ERR || found == box.Selected()) return;
  box.Select(found);
  box.Notify(LBN_SELCHANGE);
}

void OnVScroll(ListBox& box, WPARAM code, LPARAM lParam) {
  const int page = std::max(1, box.VisibleCount() - 1);
  switch (code) {
    case SB_LINEUP:
      box.SetTop(box.Top() - 1);
      break;
    case SB_LINEDOWN:
      box.SetTop(box.Top() + 1);
      break;
    case SB_PAGEUP:
      box.SetTop(box.Top() - page);
      break;
    case SB_PAGEDOWN:
      box.SetTop(box.Top() + page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      box.SetTop(int(short(LOWORD(lParam))));
      break;
    case SB_TOP:
      box.SetTop(0);
      break;
    case SB_BOTTOM:
      box.SetTop(box.Count());
      break;
  }
}

// The item under a point of the client area while the mouse is held: above or below the
// list it scrolls one item towards the pointer (again on each tick of the drag timer).
int TrackedItem(ListBox& box, POINT point) {
  RECT client;
  GetClientRect(box.Hwnd(), &client);
  if (point.y < 0) {
    box.SetTop(box.Top() - 1);
    return box.Top();
  }
  if (point.y >= client.bottom) {
    box.SetTop(box.Top() + 1);
    return std::min(box.Count() - 1, box.Top() + box.VisibleCount() - 1);
  }
  point.x = std::clamp(point.x, 0, std::max(0, int(client.right) - 1));
  return box.ItemAt(point);
}

void OnLButtonDown(ListBox& box, POINT point) {
  if (GetFocus() != box.Hwnd()) SetFocus(box.Hwnd());
  Press& press = Presses().Make(box.Hwnd());
  press.tracking = true;
  press.selectedBefore = box.Selected();
  SetCapture(box.Hwnd());
  const int index = box.ItemAt(point);
  if (index >= 0) box.Select(index);
}

bool Outside(const ListBox& box, POINT point) {
  RECT client;
  GetClientRect(box.Hwnd(), &client);
  return point.y < 0 || point.y >= client.bottom;
}

void OnMouseMove(ListBox& box, POINT point) {
  Press* press = Presses().Find(box.Hwnd());
  if (!press || !press->tracking) return;
  press->last = point;
  const int index = TrackedItem(box, point);
  if (index >= 0 && index != box.Selected()) box.Select(index);
  if (Outside(box, point)) {
    SetTimer(box.Hwnd(), kDragScrollTimer, kDragScrollDelay, nullptr);
  } else {
    KillTimer(box.Hwnd(), kDragScrollTimer);
  }
}

void OnDragScrollTimer(ListBox& box) {
  const Press* press = Presses().Find(box.Hwnd());
  if (!press || !Outside(box, press->last)) {
    KillTimer(box.Hwnd(), kDragScrollTimer);
    return;
  }
  const int index = TrackedItem(box, press->last);
  if (index >= 0 && index != box.Selected()) box.Select(index);
}

void EndPress(ListBox& box, bool notify) {
  const Press* press = Presses().Find(box.Hwnd());
  if (!press || !press->tracking) return;
  const int before = press->selectedBefore;
  Presses().Drop(box.Hwnd());
  KillTimer(box.Hwnd(), kDragScrollTimer);
  if (GetCapture() == box.Hwnd()) ReleaseCapture();
  if (notify && box.Selected() != before) box.Notify(LBN_SELCHANGE);
}

void OnLButtonDblClk(ListBox& box, POINT point) {
  const int index = box.ItemAt(point);
  if (index < 0) return;
  if (index != box.Selected()) {
    box.Select(index);
    box.Notify(LBN_SELCHANGE);
  }
  box.Notify(LBN_DBLCLK);
}

// A dropped combo list holds the capture: a press outside closes it, the pointer moving
// over it selects, and a release on an item chooses that item.
void OnComboMouse(ListBox& box, UINT message, POINT point) {
  const HWND hwnd = box.Hwnd();
  RECT client;
  GetClientRect(hwnd, &client);
  const bool inClient = Contains(client, point);
  POINT screen = point;
  ClientToScreen(hwnd, &screen);
  RECT window;
  GetWindowRect(hwnd, &window);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!Contains(window, screen)) {
        CloseComboList(box.Combo(), false);
      } else if (!inClient) {
        TrackVerticalScrollBar(hwnd, screen);
        if (IsWindow(hwnd) && IsWindowVisible(hwnd)) SetCapture(hwnd);
      } else if (const int index = box.ItemAt(point); index >= 0) {
        box.Select(index);
      }
      return;
    case WM_MOUSEMOVE:
      if (inClient) {
        if (const int index = box.ItemAt(point); index >= 0 && index != box.Selected())
          box.Select(index);
      }
      return;
    case WM_LBUTTONUP:
      ReleaseComboButton(box.Combo());
      if (inClient && box.ItemAt(point) >= 0) CloseComboList(box.Combo(), true);
      return;
  }
}

LRESULT OnListMessage(ListBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = IndexOf(wParam);
  switch (message) {
    case LB_ADDSTRING:
      return box.Add(ItemFrom(box, lParam));
    case LB_INSERTSTRING:
      if (index == -1) return box.Insert(box.Count(), ItemFrom(box, lParam));
      return index >= 0 && index <= box.Count() ? box.Insert(index, ItemFrom(box, lParam)) : LB_ERR;
    case LB_DELETESTRING:
      if (!box.Valid(index)) return LB_ERR;
      box.Delete(index);
      return box.Count();
    case LB_RESETCONTENT:
      box.Reset();
      return LB_OKAY;
    case LB_GETCOUNT:
      return box.Count();
    case LB_SETCURSEL:
      return OnSetCurSel(box, index);
    case LB_GETCURSEL:
      return box.Selected() >= 0 ? box.Selected() : LB_ERR;
    case LB_GETTEXT:
      return OnGetText(box, index, lParam);
    case LB_GETTEXTLEN:
      if (!box.Valid(index)) return LB_ERR;
      return box.HasStrings() ? LRESULT(box.Item(index).text.size()) : LRESULT(sizeof(DWORD));
    case LB_SETITEMDATA:
      if (!box.Valid(index)) return LB_ERR;
      box.SetData(index, DWORD(lParam));
      return LB_OKAY;
    case LB_GETITEMDATA:
      return box.Valid(index) ? LRESULT(box.Item(index).data) : LB_ERR;
    case LB_FINDSTRING: {
      const char* text = box.HasStrings() ? reinterpret_cast<const char*>(lParam) : nullptr;
      return box.Find(index, text ? text : "", DWORD(lParam));
    }
    case LB_SELECTSTRING: {
      const char* text = box.HasStrings() ? reinterpret_cast<const char*>(lParam) : nullptr;
      const int found = box.Find(index, text ? text : "", DWORD(lParam));
      if (found != LB_ERR) box.Select(found);
      return found;
    }
    case LB_SETTOPINDEX:
      if (!box.Valid(index)) return LB_ERR;
      box.SetTop(index);
      return LB_OKAY;
    case LB_GETTOPINDEX:
      return box.Top();
    case LB_DIR:
      return OnDir(box, wParam, lParam);
  }
  return LB_ERR;
}

bool IsListMessage(UINT message) {
  return message >= LB_ADDSTRING && message <= LB_SETITEMDATA;
}

}  // namespace

ListBox* ListBoxOf(HWND hwnd) {
  return Boxes().Find(hwnd);
}

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return OnCreate(hwnd);
  ListBox* box = ListBoxOf(hwnd);
  if (!box) return DefWindowProc(hwnd, message, wParam, lParam);
  if (IsListMessage(message)) return OnListMessage(*box, message, wParam, lParam);
  const POINT point = MAKEPOINT(lParam);
  if (box->Combo() && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
                       message == WM_MOUSEMOVE || message == WM_LBUTTONUP)) {
    OnComboMouse(*box, message, point);
    return 0;
  }
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole client area
    case WM_PAINT:
      OnPaint(*box);
      return 0;
    case WM_NCPAINT: {
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      PaintSunkenFrame(hwnd);
      return result;
    }
    case WM_SETFOCUS:
      box->SetFocused(true);
      box->Notify(LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      EndPress(*box, true);
      box->SetFocused(false);
      box->Notify(LBN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(*box, wParam)) return 0;
      break;
    case WM_CHAR:
      OnChar(*box, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(*box, point);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(*box, point);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(*box, point);
      return 0;
    case WM_LBUTTONUP:
      EndPress(*box, true);
      return 0;
    case WM_TIMER:
      if (wParam == kDragScrollTimer) {
        OnDragScrollTimer(*box);
        return 0;
      }
      break;
    case WM_CANCELMODE:
      EndPress(*box, false);
      return 0;
    case WM_VSCROLL:
      OnVScroll(*box, wParam, lParam);
      return 0;
    case WM_SIZE:
      box->SetTop(box->Top());
      box->UpdateScrollBar();
      Redraw(hwnd);
      break;
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_SETREDRAW:
      box->SetRedraw(wParam != 0);
      return 0;
    case WM_SETFONT:
      box->SetFont(HFONT(wParam));
      if (!box->OwnerDrawn()) {
        box->SetItemHeight(FontHeight(hwnd, box->Font()));
        box->FitHeight();
      }
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return box->Font();
    case WM_DESTROY:
      box->DeleteAllItemsForDestroy();
      break;
    case WM_NCDESTROY:
      Presses().Drop(hwnd);
      Boxes().Drop(hwnd);
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterListBoxClass() {
  RegisterClassOnce({"LISTBOX", ListBoxWndProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_ARROW});
}

}  // namespace w16
