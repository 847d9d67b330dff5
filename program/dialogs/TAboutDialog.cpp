#include "dialogs/TAboutDialog.h"

#include "model/FixedText.h"
#include "res/resource.h"

#include <cstdio>

// clang-format off
DEFINE_RESPONSES(TAboutDialog, TDialog, ON_MESSAGE(WM_CTLCOLOR, WMCtlColor));
// clang-format on

TAboutDialog::TAboutDialog(TWindowsObject* parent, LPCSTR resourceName, LPCSTR programName,
                           LPCSTR versionText, LPCSTR dateText)
    : TDialog(parent, resourceName) {
  CopyText(ProgramName, programName);
  CopyText(VersionText, versionText);
  CopyText(DateText, dateText);
}

void TAboutDialog::SetupWindow() {
  TDialog::SetupWindow();
  CentreOnScreen();
  char caption[sizeof "About " + sizeof ProgramName];
  std::snprintf(caption, sizeof caption, "About %s", ProgramName);
  SetCaption(caption);
  SetDlgItemText(HWindow, IDC_ABOUTVERSION, VersionText);
  SetDlgItemText(HWindow, IDC_ABOUTDATE, DateText);
  SetDlgItemText(HWindow, IDC_ABOUTNAME, ProgramName);
}

void TAboutDialog::CentreOnScreen() {
  RECT rect;
  GetWindowRect(HWindow, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  MoveWindow(HWindow, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
             (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, TRUE);
}

void TAboutDialog::WMCtlColor(TMessage& msg) {
  if (msg.LP.Hi == CTLCOLOR_STATIC) {
    SetBkColor(HDC(msg.WParam), RGB(192, 192, 192));
    msg.Result = LRESULT(GetStockObject(LTGRAY_BRUSH));
    return;
  }
  msg.Result = 0;
  DefWndProc(msg);
}
