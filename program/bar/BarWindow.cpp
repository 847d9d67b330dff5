#include "bar/BarWindow.h"
#include "bar/OnScreenPosition.h"

#include "caption/SmallCaption.h"
#include "framework/TApplication.h"
#include "model/BarOptions.h"
#include "model/ButtonTable.h"
#include "model/FixedText.h"
#include "model/RecordIcon.h"

// clang-format off
DEFINE_RESPONSES(TBarWindow, TWindow,
                 ON_MESSAGE(WM_COMMAND, WMCommand),
                 ON_MESSAGE(WM_SYSCOMMAND, WMSysCommand),
                 ON_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown),
                 ON_MESSAGE(WM_SHOWBARMENU, WMShowBarMenu),
                 ON_MESSAGE(WM_CONTEXTMENU, WMContextMenu),
                 ON_MESSAGE(WM_KEYUP, WMKeyUp),
                 ON_MESSAGE(WM_LOADBUTTONICONS, WMLoadButtonIcons),
                 ON_MESSAGE(WM_TIMER, WMTimer),
                 ON_MESSAGE(WM_BUTTONDRAGGED, WMButtonDragged),
                 ON_MESSAGE(WM_DROPFILES, WMDropFiles),
                 ON_MESSAGE(WM_QUERYENDSESSION, WMQueryEndSession),
                 ON_MESSAGE(WM_ENDSESSION, WMEndSession));
// clang-format on

namespace {

constexpr UINT kRunningTimer = 1;
constexpr UINT kRunningInterval = 1000;

HINSTANCE ProgramInstance() {
  return TApplication::Current()->hInstance;
}

}  // namespace

TBarWindow::TBarWindow(TWindowsObject* parent, LPCSTR title) : TWindow(parent, title) {
  Attr.Style = WS_CAPTION | WS_SYSMENU | SCS_TOP;
  const HINSTANCE instance = ProgramInstance();
  BtnUpBitmap = LoadBitmap(instance, "BTNUP");
  BtnDnBitmap = LoadBitmap(instance, "BTNDN");
  BtnUpRunBitmap = LoadBitmap(instance, "BTNUPRUN");
  DragMoveCursor = LoadCursor(instance, "MOVE");
  DragDelCursor = LoadCursor(instance, "DEL");
  for (int i = 0; i < kMaxButtons; ++i) {
    Buttons[i] = new TBarButton(this, kFirstButtonId + i, BtnUpBitmap, BtnDnBitmap, BtnUpRunBitmap,
                                DragMoveCursor, DragDelCursor, 0, 42 * i, 0);
  }
  for (ButtonRecord& record : ButtonTable.records) record.hicon = 0;
}

TBarWindow::~TBarWindow() {
  DeleteObject(BtnUpBitmap);
  DeleteObject(BtnUpRunBitmap);
  DeleteObject(BtnDnBitmap);
  for (int i = 0; i < ButtonTable.count; ++i) {
    if (ButtonTable.records[i].hicon) DestroyIcon(ButtonTable.records[i].hicon);
  }
  if (HWindow) KillTimer(HWindow, kRunningTimer);
}

LPCSTR TBarWindow::GetClassName() {
  return "PELMORA";
}

void TBarWindow::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  wndClass.hIcon = LoadIcon(ProgramInstance(), "APPICON");
  wndClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wndClass.lpfnWndProc = SmallCaptionWndProc;
}

void TBarWindow::SetupWindow() {
  TWindow::SetupWindow();
  SysMenu = GetSystemMenu(HWindow, FALSE);
  for (UINT command : {SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE}) {
    DeleteMenu(SysMenu, command, MF_BYCOMMAND);
  }
  AppendMenu(SysMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(SysMenu, MF_STRING, IDM_HELP, "&Help...");
  AppendMenu(SysMenu, MF_STRING, IDM_OPTIONS, "&Options...");
  AppendMenu(SysMenu, MF_STRING, IDM_BUTTONS, "&Buttons...");
  AppendMenu(SysMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(SysMenu, MF_STRING | MF_CHECKED, IDM_ONTOP, "Always on &top");
  AppendMenu(SysMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(SysMenu, MF_STRING, IDM_ABOUT, "&About Pelmora...");
  LoadSettings();
  CheckMenuItem(SysMenu, IDM_ONTOP, BarOptions.OnTop ? MF_CHECKED : MF_UNCHECKED);
  Layout();
  DragAcceptFiles(HWindow, TRUE);
  // Finding and decoding the icons is the slowest part of the start; the bar goes on the
  // screen first, and the posted message still comes before the first paint.
  PostMessage(HWindow, WM_LOADBUTTONICONS, 0, 0);
}

HICON TBarWindow::LoadButtonIcon(LPCSTR iconFile, int iconIndex) {
  return IconOfFile(ProgramInstance(), iconFile, iconIndex);
}

HICON TBarWindow::LoadRecordIcon(const ButtonRecord& record) {
  return LoadButtonIcon(record.iconfile[0] ? record.iconfile : record.cmdline, record.iconidx);
}

void TBarWindow::LoadButtonIcons() {
  for (int i = 0; i < ButtonTable.count; ++i) {
    ButtonRecord& record = ButtonTable.records[i];
    if (record.hicon) continue;
    record.hicon = LoadRecordIcon(record);
    Buttons[i]->SetIcon(record.hicon);
  }
}

void TBarWindow::WMLoadButtonIcons(TMessage&) {
  LoadButtonIcons();
}

void TBarWindow::Layout() {
  const int count = ButtonTable.count;
  const int columns = BarOptions.Columns;
  const int width = Buttons[0]->FaceWidth;
  const int height = Buttons[0]->FaceHeight;

  for (int i = 0; i < count; ++i) {
    Buttons[i]->SetIcon(ButtonTable.records[i].hicon);
    Buttons[i]->SetRunning(FALSE);
    ShowWindow(Buttons[i]->HWindow, SW_SHOW);
  }
  for (int i = count; i < kMaxButtons; ++i) {
    Buttons[i]->SetRunning(FALSE);
    ShowWindow(Buttons[i]->HWindow, SW_HIDE);
  }
  ModuleNamesFound = FALSE;
  if (BarOptions.ShowRun) {
    SetTimer(HWindow, kRunningTimer, kRunningInterval, nullptr);
  } else {
    KillTimer(HWindow, kRunningTimer);
  }

  const int rows = count / columns + (count % columns ? 1 : 0);
  for (int i = 0; i < kMaxButtons; ++i) {
    MoveWindow(Buttons[i]->HWindow, (i % columns) * width, (i / columns) * height, width, height,
               TRUE);
  }
  const int barWidth = width * columns + 2;
  const int barHeight = GetCaptionSize(HWindow) + height * (count > 0 ? rows : 1) + 1;
  SetWindowPos(HWindow, BarOptions.OnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, barWidth, barHeight,
               SWP_NOMOVE);
  KeepOnScreen();
}

// Moves the bar to where OnScreenPosition says, so that its caption strip can be reached.
void TBarWindow::KeepOnScreen() {
  RECT desktop, bar;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(HWindow, &bar);
  const POINT at = OnScreenPosition(bar, desktop, GetCaptionSize(HWindow));
  if (at.x != bar.left || at.y != bar.top) {
    MoveWindow(HWindow, at.x, at.y, bar.right - bar.left, bar.bottom - bar.top, TRUE);
  }
}

void TBarWindow::AddButton(LPCSTR caption, LPCSTR cmdline, LPCSTR iconfile, int iconidx,
                           LPCSTR workdir, int runmin) {
  if (ButtonTable.count >= kMaxButtons) return;
  ButtonRecord& record = ButtonTable.records[ButtonTable.count];
  CopyText(record.caption, caption);
  CopyText(record.cmdline, cmdline);
  CopyText(record.iconfile, iconfile);
  CopyText(record.workdir, workdir);
  record.runmin = short(runmin);
  record.iconidx = short(iconidx);
  record.hicon = LoadButtonIcon(iconfile, iconidx);
  ++ButtonTable.count;
  Layout();
}
