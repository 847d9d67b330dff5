// The Windows 3.1 message box: a dialog frame with a caption, the icon at the left, the
// text wrapped beside it on the window colour (the button face colour for a program with
// the 3-D look) and the buttons centred below.
#include "dialogmanager/MessageBoxWindow.h"

#include <w16/gdi.h>
#include <w16/hooks.h>

#include <algorithm>
#include <cctype>

#include "controls/ButtonControl.h"
#include "controls/Ctl3dRegistry.h"
#include "user/ClassRegistration.h"
#include "user/ModalLoop.h"
#include "user/ScopedDC.h"
#include "user/WindowObjects.h"

namespace w16 {

namespace {

constexpr char kClassName[] = "W16MessageBox";

WindowObjects<MessageBoxWindow>& Boxes() {
  static WindowObjects<MessageBoxWindow> boxes;
  return boxes;
}

LPCSTR IconName(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
  }
  return nullptr;
}

// The mnemonic of a button label: the letter after '&', lower-cased; 0 for none.
char MnemonicOf(LPCSTR label) {
  for (const char* p = label; *p && p[1]; ++p) {
    if (*p == '&') return char(std::tolower(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

HWND TopLevelOf(HWND hwnd) {
  while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

int TextWidth(HDC dc, LPCSTR text) {
  SIZE size{};
  GetTextExtentPoint(dc, text, -1, &size);
  return size.cx;
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
    : owner_(TopLevelOf(owner)),
      text_(text ? text : ""),
      caption_(caption ? caption : "Error"),
      type_(type),
      look3d_(Ctl3dRegistry::Instance().UsesLook(
          owner_ ? HINSTANCE(GetWindowWord(owner_, GWW_HINSTANCE)) : 0)) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      buttons_ = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
      break;
    case MB_ABORTRETRYIGNORE:
      buttons_ = {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
      break;
    case MB_YESNOCANCEL:
      buttons_ = {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
      break;
    case MB_YESNO:
      buttons_ = {{IDYES, "&Yes"}, {IDNO, "&No"}};
      break;
    case MB_RETRYCANCEL:
      buttons_ = {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
      break;
    default:
      buttons_ = {{IDOK, "OK"}};
      break;
  }
  const int requested = (type & MB_DEFMASK) >> 8;
  defaultButton_ = requested < int(buttons_.size()) ? requested : 0;
  if (LPCSTR name = IconName(type)) icon_ = LoadIcon(0, name);
  Create();
}

MessageBoxWindow::~MessageBoxWindow() {
  if (!hwnd_) return;
  Boxes().Detach(hwnd_);
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void MessageBoxWindow::Create() {
  RegisterButtonClass();
  RegisterClassOnce({kClassName, &MessageBoxWindow::WndProc, 0, 0, IDC_ARROW});
  const DWORD exStyle = WS_EX_DLGMODALFRAME | ((type_ & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0);
  hwnd_ = CreateWindowEx(exStyle, kClassName, caption_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         0, 0, 1, 1, owner_, 0, 0, nullptr);
  if (!hwnd_) return;
  Boxes().Attach(hwnd_, this);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                        (int(i) == defaultButton_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    buttons_[i].hwnd = CreateWindow("BUTTON", buttons_[i].label, style, 0, 0, 1, 1, hwnd_,
                                    HMENU(buttons_[i].id), 0, nullptr);
  }
  Layout();
}

// Sizes follow the system font: margins of two average characters, buttons 14 eighths of
// a line high and at least ten characters wide, the text wrapped at half the screen.
void MessageBoxWindow::Layout() {
  const ScopedDC dc(hwnd_);
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int cx = tm.tmAveCharWidth;
  const int cy = tm.tmHeight;
  const int margin = 2 * cx;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);

  const int iconWidth = icon_ ? GetSystemMetrics(SM_CXICON) : 0;
  const int iconHeight = icon_ ? GetSystemMetrics(SM_CYICON) : 0;
  const int textLeft = margin + (icon_ ? iconWidth + margin : 0);
  RECT text{0, 0, screenWidth / 2, 0};
  DrawText(dc, text_.c_str(), int(text_.size()), &text,
           DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT);
  const int textWidth = text.right - text.left;
  const int textHeight = std::max(text.bottom - text.top, cy);
  const int block = std::max(iconHeight, textHeight);

  int buttonWidth = 10 * cx;
  for (const Button& button : buttons_) {
    buttonWidth = std::max(buttonWidth, TextWidth(dc, button.label) + 2 * cx);
  }
  const int buttonHeight = cy * 14 / 8;
  const int gap = 2 * cx;
  const int rowWidth = int(buttons_.size()) * buttonWidth + (int(buttons_.size()) - 1) * gap;
  const int captionWidth = TextWidth(dc, caption_.c_str()) + GetSystemMetrics(SM_CXSIZE) + 2 * cx;
  SelectObject(dc, oldFont);

  const int clientWidth =
      std::max({textLeft + textWidth + margin, rowWidth + 2 * margin, captionWidth});
  const int buttonsTop = margin + block + margin;
  const int clientHeight = buttonsTop + buttonHeight + margin;
  iconPos_ = POINT{margin, margin + (block - iconHeight) / 2};
  const int textTop = margin + (block - textHeight) / 2;
  textRect_ = RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight};

  int x = (clientWidth - rowWidth) / 2;
  for (const Button& button : buttons_) {
    MoveWindow(button.hwnd, x, buttonsTop, buttonWidth, buttonHeight, FALSE);
    x += buttonWidth + gap;
  }

  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, GetWindowLong(hwnd_, GWL_STYLE), FALSE,
                     GetWindowLong(hwnd_, GWL_EXSTYLE));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT over{0, 0, screenWidth, screenHeight};
  if (owner_ && IsWindowVisible(owner_) && !IsIconic(owner_)) GetWindowRect(owner_, &over);
  const int left =
      std::clamp((over.left + over.right - width) / 2, 0, std::max(0, screenWidth - width));
  const int top =
      std::clamp((over.top + over.bottom - height) / 2, 0, std::max(0, screenHeight - height));
  MoveWindow(hwnd_, left, top, width, height, FALSE);
}

int MessageBoxWindow::Run() {
  if (!hwnd_) return 0;
  MessageBeep(type_ & MB_ICONMASK);
  const HWND previousFocus = GetFocus();
  DisableOwners();
  ShowWindow(hwnd_, SW_SHOW);
  SetFocus(buttons_[defaultButton_].hwnd);
  UpdateWindow(hwnd_);

  const auto finished = [this] { return answer_ != 0 || !IsWindow(hwnd_); };
  MSG msg;
  while (!finished()) {
    if (PeekModalMessage(owner_, MSGF_DIALOGBOX, hwnd_, finished, &msg) != ModalWait::kMessage) {
      break;
    }
    if (!TakeModalMessage(&msg) || OnDialogKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    SyncDefaultButton();
  }

  // The owner is enabled before the box goes, so that the activation returns to it.
  EnableOwners();
  if (IsWindow(hwnd_)) {
    Boxes().Detach(hwnd_);
    DestroyWindow(hwnd_);
  }
  hwnd_ = 0;
  if (owner_ && IsWindowVisible(owner_)) SetActiveWindow(owner_);
  if (IsWindow(previousFocus) && IsWindowEnabled(previousFocus)) SetFocus(previousFocus);
  return answer_;
}

void MessageBoxWindow::DisableOwners() {
  std::vector<HWND> targets;
  if (type_ & (MB_TASKMODAL | MB_SYSTEMMODAL)) {
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top;
         top = GetWindow(top, GW_HWNDNEXT)) {
      if (top != hwnd_) targets.push_back(top);
    }
  } else if (owner_) {
    targets.push_back(owner_);
  }
  for (HWND target : targets) {
    if (IsWindowEnabled(target)) {
      EnableWindow(target, FALSE);
      disabled_.push_back(target);
    }
  }
}

void MessageBoxWindow::EnableOwners() {
  for (HWND target : disabled_) {
    if (IsWindow(target)) EnableWindow(target, TRUE);
  }
  disabled_.clear();
}

int MessageBoxWindow::EscapeAnswer() const {
  for (const Button& button : buttons_) {
    if (button.id == IDCANCEL) return IDCANCEL;
  }
  // A box with only an OK button is closed by Esc as by OK.
  return buttons_.size() == 1 ? IDOK : 0;
}

int MessageBoxWindow::FocusedButton() const {
  const HWND focus = GetFocus();
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].hwnd == focus) return int(i);
  }
  return -1;
}

// The push button with the focus is the default one, as in every dialog.
void MessageBoxWindow::SyncDefaultButton() {
  const int focused = FocusedButton();
  if (focused < 0 || focused == defaultButton_ || !hwnd_) return;
  SendMessage(buttons_[defaultButton_].hwnd, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  SendMessage(buttons_[focused].hwnd, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  defaultButton_ = focused;
}

void MessageBoxWindow::MoveFocus(int step) {
  const int count = int(buttons_.size());
  const int from = std::max(FocusedButton(), 0);
  SetFocus(buttons_[(from + step + count) % count].hwnd);
  SyncDefaultButton();
}

// The keys a dialog takes for itself: Tab and the arrows move the focus, Enter presses the
// default button, Esc cancels, a button's letter presses it.
bool MessageBoxWindow::OnDialogKey(const MSG& msg) {
  if (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)) return false;
  if (msg.message == WM_KEYDOWN) {
    switch (msg.wParam) {
      case VK_TAB:
        MoveFocus(GetKeyState(VK_SHIFT) < 0 ? -1 : +1);
        return true;
      case VK_LEFT:
      case VK_UP:
        MoveFocus(-1);
        return true;
      case VK_RIGHT:
      case VK_DOWN:
        MoveFocus(+1);
        return true;
      case VK_RETURN:
        End(buttons_[defaultButton_].id);
        return true;
      case VK_ESCAPE:
        if (int answer = EscapeAnswer()) End(answer);
        return true;
    }
    return false;
  }
  if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
    const char key = char(std::tolower(static_cast<unsigned char>(msg.wParam)));
    for (const Button& button : buttons_) {
      if (MnemonicOf(button.label) == key) {
        End(button.id);
        return true;
      }
    }
    return msg.message == WM_CHAR && msg.wParam != ' ';
  }
  return false;
}

void MessageBoxWindow::OnPaint() {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd_, &ps);
  if (icon_) DrawIcon(dc, iconPos_.x, iconPos_.y, icon_);
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(look3d_ ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
  RECT text = textRect_;
  DrawText(dc, text_.c_str(), int(text_.size()), &text, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, oldFont);
  EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK MessageBoxWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageBoxWindow* self = Boxes().Find(hwnd);
  if (self) {
    switch (message) {
      case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        const HBRUSH brush =
            CreateSolidBrush(GetSysColor(self->look3d_ ? COLOR_BTNFACE : COLOR_WINDOW));
        FillRect(HDC(wParam), &client, brush);
        DeleteObject(brush);
        return 1;
      }
      case WM_PAINT:
        self->OnPaint();
        return 0;
      case WM_SETFOCUS:  // activated again: the focus goes back to the default button
        SetFocus(self->buttons_[self->defaultButton_].hwnd);
        return 0;
      case WM_COMMAND:
        if (HIWORD(lParam) == BN_CLICKED) self->End(wParam);
        return 0;
      case WM_CLOSE:
        if (int answer = self->EscapeAnswer()) self->End(answer);
        return 0;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace w16

namespace w16 {

namespace {

MessageBoxHook& BoxHook() {
  static MessageBoxHook hook;
  return hook;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
  BoxHook() = std::move(hook);
}

}  // namespace w16

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (w16::BoxHook()) w16::BoxHook()(text, caption, type);
  w16::MessageBoxWindow box(owner, text, caption, type);
  return box.Run();
}
