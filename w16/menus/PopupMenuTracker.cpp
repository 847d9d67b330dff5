#include "menus/PopupMenuTracker.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "menus/Menu.h"
#include "menus/SystemMenu.h"
#include "user/ModalLoop.h"

namespace w16 {

namespace {

bool InRect(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

bool IsButtonDown(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
      return true;
  }
  return false;
}

bool tracking = false;  // one popup menu at a time, as in Windows

}  // namespace

PopupMenuTracker::PopupMenuTracker(const Menu& menu, UINT flags, HWND owner, LPCRECT noDismissRect)
    : flags_(flags),
      owner_(owner),
      openedAt_(MAKEPOINT(LPARAM(GetMessagePos()))),
      openedTime_(DWORD(GetMessageTime())),
      window_(menu.Items()) {
  if (noDismissRect) noDismissRect_ = *noDismissRect;
}

std::optional<UINT> PopupMenuTracker::Run(POINT at) {
  const HWND popup = window_.Handle();
  if (!popup) return std::nullopt;
  window_.ShowAt(PlaceOnScreen(at));
  SetCapture(popup);
  MSG msg;
  while (!Finished()) {
    const ModalWait wait = PeekModalMessage(
        owner_, MSGF_MENU, popup, [this] { return Finished(); }, &msg);
    if (wait != ModalWait::kMessage) break;
    if (IsDismissingClick(msg)) {
      // The click closes the menu and is left for the window under it, so that a double
      // click on a window's system menu box still reaches the window.
      closed_ = true;
      break;
    }
    if (!TakeModalMessage(&msg)) continue;
    if (IsMouseMessage(msg.message)) {
      OnMouse(msg);
    } else if (IsKeyMessage(msg.message)) {
      OnKey(msg);
    } else {
      DispatchMessage(&msg);
    }
  }
  if (GetCapture() == popup) ReleaseCapture();
  return chosen_;
}

POINT PopupMenuTracker::PlaceOnScreen(POINT at) const {
  const SIZE size = window_.Size();
  POINT topLeft = at;
  if (flags_ & TPM_RIGHTALIGN) {
    topLeft.x -= size.cx;
  } else if (flags_ & TPM_CENTERALIGN) {
    topLeft.x -= size.cx / 2;
  }
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  topLeft.x = std::max(0, std::min(topLeft.x, screenWidth - size.cx));
  topLeft.y = std::max(0, std::min(topLeft.y, screenHeight - size.cy));
  return topLeft;
}

bool PopupMenuTracker::Finished() const {
  // Whoever takes the capture away (WM_CANCELMODE, another window) ends the menu too.
  return closed_ || window_.Cancelled() || GetCapture() != window_.Handle() || !IsWindow(owner_);
}

bool PopupMenuTracker::TracksButton(UINT upMessage) const {
  if (upMessage == WM_LBUTTONUP) return true;
  return upMessage == WM_RBUTTONUP && (flags_ & TPM_RIGHTBUTTON);
}

bool PopupMenuTracker::IsDismissingClick(const MSG& msg) const {
  if (!IsMouseMessage(msg.message) || !IsButtonDown(msg.message)) return false;
  if (window_.Contains(msg.pt)) return false;
  return !noDismissRect_ || !InRect(*noDismissRect_, msg.pt) || PairsWithOpeningPress(msg);
}

// A press in the no-dismiss rectangle that makes a double click with the press that opened
// the menu closes it too and goes on to the window: a double click on a system menu box
// that opens the menu on the first press still closes the window.
bool PopupMenuTracker::PairsWithOpeningPress(const MSG& msg) const {
  return msg.time - openedTime_ <= GetDoubleClickTime() &&
         std::abs(msg.pt.x - openedAt_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(msg.pt.y - openedAt_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

void PopupMenuTracker::OnMouse(const MSG& msg) {
  // Presses outside the popup that do not close it fall in the no-dismiss rectangle: spent.
  if (!window_.Contains(msg.pt)) return;
  const int index = window_.ItemAt(msg.pt);
  const bool selectable = index >= 0 && !Items()[index].IsSeparator();
  window_.Highlight(selectable ? index : -1);
  if (TracksButton(msg.message) && IsChoosable(index)) Choose(index);
}

void PopupMenuTracker::OnKey(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      switch (msg.wParam) {
        case VK_UP:
          MoveHighlight(-1);
          return;
        case VK_DOWN:
          MoveHighlight(+1);
          return;
        case VK_RETURN:
          if (IsChoosable(window_.Highlighted())) Choose(window_.Highlighted());
          return;
        case VK_ESCAPE:
          closed_ = true;
          return;
      }
      TranslateMessage(&msg);  // for the mnemonics
      return;
    case WM_CHAR:
    case WM_SYSCHAR:
      OnMnemonic(char(msg.wParam));
      return;
  }
}

void PopupMenuTracker::OnMnemonic(char ch) {
  const char key = char(std::tolower(static_cast<unsigned char>(ch)));
  std::vector<int> matches;
  for (int i = 0; i < int(Items().size()); ++i) {
    if (!Items()[i].IsSeparator() && Items()[i].Mnemonic() == key) {
      matches.push_back(i);
    }
  }
  if (matches.empty()) {
    MessageBeep(0);
    return;
  }
  if (matches.size() == 1) {
    window_.Highlight(matches.front());
    if (IsChoosable(matches.front())) Choose(matches.front());
    return;
  }
  // Several items share the letter: each press highlights the next of them.
  auto next = std::upper_bound(matches.begin(), matches.end(), window_.Highlighted());
  window_.Highlight(next == matches.end() ? matches.front() : *next);
}

void PopupMenuTracker::MoveHighlight(int step) {
  const int count = int(Items().size());
  if (count == 0) return;
  int index = window_.Highlighted();
  if (index < 0) index = step > 0 ? -1 : count;
  for (int tried = 0; tried < count; ++tried) {
    index = ((index + step) % count + count) % count;
    if (!Items()[index].IsSeparator()) {
      window_.Highlight(index);
      return;
    }
  }
}

bool PopupMenuTracker::IsChoosable(int index) const {
  if (index < 0 || index >= int(Items().size())) return false;
  const MenuItem& item = Items()[index];
  return !item.IsSeparator() && !item.IsPopup() && item.IsEnabled();
}

void PopupMenuTracker::Choose(int index) {
  chosen_ = Items()[index].id;
  closed_ = true;
}

}  // namespace w16

BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                    LPCRECT noDismissRect) {
  if (w16::tracking || !w16::FindMenu(handle) || !IsWindow(owner)) return FALSE;
  w16::tracking = true;
  SendMessage(owner, WM_INITMENU, handle, 0);
  SendMessage(owner, WM_INITMENUPOPUP, handle, MAKELPARAM(0, w16::IsSystemMenu(handle)));
  std::optional<UINT> chosen;
  // The owner may have destroyed the menu while it prepared it.
  if (const w16::Menu* menu = w16::FindMenu(handle); menu && IsWindow(owner)) {
    w16::PopupMenuTracker tracker(*menu, flags, owner, noDismissRect);
    chosen = tracker.Run(POINT{x, y});
  }
  w16::tracking = false;
  // The command arrives once the menu is gone, like every menu choice.
  if (chosen) PostMessage(owner, WM_COMMAND, *chosen, 0);
  return TRUE;
}
