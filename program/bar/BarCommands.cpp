// What the bar does when it is used: clicks launch programs; the system menu, the context
// menu and the keyboard; agreeing to close.
#include "bar/BarWindow.h"
#include "dialogkit/LaunchFailure.h"
#include "dialogs/TAboutDialog.h"
#include "dialogs/TConfigureDialog.h"
#include "dialogs/TOptionsDialog.h"
#include "dialogs/TPropertiesDialog.h"
#include "dialogs/TRunDialog.h"
#include "framework/TApplication.h"
#include "model/BarOptions.h"
#include "model/ButtonTable.h"
#include "model/FixedText.h"

#include <cstdio>

short SuppressedClickId;

namespace {

constexpr char kHelpFile[] = "PELMORA.HLP";

// The list of buttons, from either menu; the bar follows what it changed.
void ConfigureButtons(TBarWindow& bar) {
  ButtonsChanged = 0;
  bar.GetApplication()->ExecDialog(new TConfigureDialog(&bar, "CONFIGURE"));
  if (ButtonsChanged) {
    bar.Layout();
    bar.SettingsChanged();
  }
}

}  // namespace

void TBarWindow::WMCommand(TMessage& msg) {
  TWindow::WMCommand(msg);
  const int id = msg.WParam;
  const WORD notification = msg.LP.Hi;
  if (msg.LP.Lo != 0) {
    if (notification != BN_CLICKED) return;
    if (id != SuppressedClickId) Launch(id - kFirstButtonId);
    SuppressedClickId = 0;
    return;
  }
  if (notification != 0) return;
  if (id >= IDM_PROPERTIES && id < IDM_PROPERTIES + ButtonTable.count) {
    EditProperties(id - IDM_PROPERTIES);
  } else if (id == IDM_CONFIGURE) {
    ConfigureButtons(*this);
  } else if (id == IDM_RUN) {
    GetApplication()->ExecDialog(new TRunDialog(this, "RUN"));
  } else if (id == IDM_EXITWINDOWS) {
    if (BarOptions.ConfirmExit &&
        MessageBox(HWindow, "This will end your Windows session.", "Exit Windows",
                   MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) {
      return;
    }
    CanClose();
    ExitWindows(0, 0);  // refused by another program: the bar runs on, its settings saved
  }
}

void TBarWindow::EditProperties(int index) {
  if (GetApplication()->ExecDialog(new TPropertiesDialog(this, "PROPERTIES", index)) == IDOK) {
    Layout();
    SettingsChanged();
  }
}

// Starts record index's program, in its working directory when it has one. The directory
// that was current is made current again afterwards: a launch leaves no trace on the
// next one, and a program without a working directory starts in the session's directory
// (the user's home). A program that does not start is shown, once the cursor is back.
void TBarWindow::Launch(int index) {
  const ButtonRecord& record = ButtonTable.records[index];
  char kept[260];
  const BOOL goBack = record.workdir[0] && _getcwd(kept, sizeof kept) != nullptr;
  if (record.workdir[0]) {
    char drive[_MAX_DRIVE];
    _splitpath(record.workdir, drive, nullptr, nullptr, nullptr);
    if (drive[0]) {
      UpperCase(drive);
      _chdrive(drive[0] - 'A' + 1);
    }
    _chdir(record.workdir);
  }
  const HCURSOR cursor = SetCursor(LoadCursor(0, IDC_WAIT));
  const UINT started = WinExec(record.cmdline, record.runmin ? SW_SHOWMINIMIZED : SW_SHOW);
  SetCursor(cursor);
  if (goBack) {
    _chdrive(kept[0] - 'A' + 1);
    _chdir(kept);
  }
  ShowLaunchFailure(HWindow, record.cmdline, started);
}

void TBarWindow::WMSysCommand(TMessage& msg) {
  if (msg.WParam == IDM_ABOUT) {
    GetApplication()->ExecDialog(
        new TAboutDialog(this, "D2ABOUT", "Pelmora", "Version 1.2a", "03/28/94"));
  } else if (msg.WParam == IDM_BUTTONS) {
    ConfigureButtons(*this);
  } else if (msg.WParam == IDM_OPTIONS) {
    ButtonsChanged = 0;
    GetApplication()->ExecDialog(new TOptionsDialog(this, "OPTIONS"));
    if (ButtonsChanged) {
      Layout();
      SettingsChanged();
    }
  } else if (msg.WParam == IDM_HELP) {
    WinHelp(HWindow, kHelpFile, HELP_INDEX, 0);
  } else if (msg.WParam == IDM_ONTOP) {
    SetOnTop(!BarOptions.OnTop);
    SettingsChanged();
  }
  DefWndProc(msg);
}

void TBarWindow::SetOnTop(BOOL onTop) {
  BarOptions.OnTop = short(onTop ? 1 : 0);
  CheckMenuItem(SysMenu, IDM_ONTOP, onTop ? MF_CHECKED : MF_UNCHECKED);
  SetWindowPos(HWindow, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TBarWindow::WMRButtonDown(TMessage& msg) {
  POINT point = MAKEPOINT(msg.LParam);
  ClientToScreen(HWindow, &point);
  PostMessage(HWindow, WM_SHOWBARMENU, 0, MAKELPARAM(point.x, point.y));
}

// The context menu asked for from the keyboard: that of the button with the focus, at its
// middle, or the bar's own, at the top left corner of its client area, where no button is.
void TBarWindow::WMContextMenu(TMessage& msg) {
  const HWND focus = HWND(msg.WParam);
  POINT point{0, -1};
  if (focus != HWindow && IsChild(HWindow, focus) && IsWindowVisible(focus)) {
    RECT rect;
    GetClientRect(focus, &rect);
    point = POINT{rect.right / 2, rect.bottom / 2};
    ClientToScreen(focus, &point);
  } else {
    ClientToScreen(HWindow, &point);
  }
  PostMessage(HWindow, WM_SHOWBARMENU, 0, MAKELPARAM(point.x, point.y));
}

void TBarWindow::WMShowBarMenu(TMessage& msg) {
  const POINT point = MAKEPOINT(msg.LParam);
  const HMENU menu = CreatePopupMenu();
  if (const int index = ButtonAt(point); index >= 0) {
    AppendMenu(menu, MF_STRING, IDM_CAPTIONLINE, ButtonTable.records[index].caption);
    AppendMenu(menu, MF_STRING, IDM_PROPERTIES + index, "&Properties...");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  AppendMenu(menu, MF_STRING, IDM_CONFIGURE, "&Buttons...");
  AppendMenu(menu, MF_STRING, IDM_RUN, "&Run...");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, IDM_EXITWINDOWS, "E&xit Windows");
  TrackPopupMenu(menu, 0, point.x, point.y, 0, HWindow, nullptr);
  DestroyMenu(menu);
}

// The first shown button whose window holds the screen point, or -1.
int TBarWindow::ButtonAt(POINT screenPoint) const {
  for (int i = 0; i < ButtonTable.count; ++i) {
    RECT rect;
    GetWindowRect(Buttons[i]->HWindow, &rect);
    if (PtInRect(&rect, screenPoint)) return i;
  }
  return -1;
}

void TBarWindow::WMKeyUp(TMessage& msg) {
  if (msg.WParam == VK_F1) WinHelp(HWindow, kHelpFile, HELP_INDEX, 0);
  DefWndProc(msg);
}

// Saves the settings and closes the help window the bar opened. Always agrees: the bar may
// also go on running after this (a refused Exit Windows). A failed save is shown, unless
// the session is ending, when it is told at its end.
BOOL TBarWindow::CanClose() {
  if (!SaveSettings()) {
    if (EndingSession) {
      SaveFailedAtEnd = TRUE;
    } else {
      ShowSaveFailure();
    }
  }
  WinHelp(HWindow, kHelpFile, HELP_QUIT, 0);
  return TRUE;
}

void TBarWindow::WMQueryEndSession(TMessage& msg) {
  EndingSession = TRUE;
  SaveFailedAtEnd = FALSE;
  TWindow::WMQueryEndSession(msg);
  EndingSession = FALSE;
}

// The session really ends: settings that could not be saved are reported where someone
// may read them, and the exit status says so.
void TBarWindow::WMEndSession(TMessage& msg) {
  if (msg.WParam && SaveFailedAtEnd) {
    char reason[300];
    GetProfileError(reason, sizeof reason);
    std::fprintf(stderr, "Pelmora: the settings could not be saved: %s\n", reason);
    PostQuitMessage(1);
  }
  DefWndProc(msg);
}
