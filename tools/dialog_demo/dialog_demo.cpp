// Opens a dialog with one control of every kind on the display, to look at and try by
// keyboard and mouse. "--3d" switches the 3-D look on; "--png FILE" writes the dialog's
// picture to FILE and ends instead of waiting for the user. On OK it prints what was
// entered.
//
//   dialog_demo [--3d] [--png FILE]
#include <w16/commdlg.h>
#include <w16/ctl3d.h>
#include <w16/headless.h>
#include <w16/surface.h>
#include <w16/windows.h>
#include <w16/winmain.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dialog_demo.h"

// Made by the resource compiler from dialog_demo.rc.
void RegisterDialogDemoResources();

namespace {

bool use3d = false;
std::string picturePath;

void FillControls(HWND dialog) {
  SetDlgItemText(dialog, IDC_NAME, "A button");
  SendDlgItemMessage(dialog, IDC_PICTURE, STM_SETICON, WPARAM(LoadIcon(0, IDI_APPLICATION)), 0);
  CheckRadioButton(dialog, IDC_NORMAL, IDC_HIDDEN, IDC_NORMAL);
  for (const char* name : {"Terminal", "Editor", "Calculator", "Clock", "Files", "Mail", "Browser",
                           "Paint", "Notes", "Music"}) {
    SendDlgItemMessage(dialog, IDC_PROGRAMS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  SendDlgItemMessage(dialog, IDC_PROGRAMS, LB_SETCURSEL, 2, 0);
  for (int columns = 1; columns <= 24; ++columns) {
    const std::string text = std::to_string(columns);
    SendDlgItemMessage(dialog, IDC_COLUMNS, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendDlgItemMessage(dialog, IDC_COLUMNS, CB_SETCURSEL, 2, 0);
  SetScrollRange(GetDlgItem(dialog, IDC_SCROLL), SB_CTL, 0, 100, FALSE);
  SetScrollPos(GetDlgItem(dialog, IDC_SCROLL), SB_CTL, 30, TRUE);
}

// The scroll bar control moves its thumb as the user asks.
void OnHScroll(HWND scrollBar, WPARAM code, int thumb) {
  int position = GetScrollPos(scrollBar, SB_CTL);
  switch (code) {
    case SB_LINELEFT:
      position -= 1;
      break;
    case SB_LINERIGHT:
      position += 1;
      break;
    case SB_PAGELEFT:
      position -= 10;
      break;
    case SB_PAGERIGHT:
      position += 10;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      position = thumb;
      break;
    default:
      return;
  }
  SetScrollPos(scrollBar, SB_CTL, position < 0 ? 0 : position > 100 ? 100 : position, TRUE);
}

void Browse(HWND dialog) {
  char file[260] = {};
  GetDlgItemText(dialog, IDC_COMMAND, file, sizeof file);
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  ofn.lpstrFilter = "Programs\0*.exe;*.sh;*.desktop\0All Files (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = "Browse";
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (GetOpenFileName(&ofn)) SetDlgItemText(dialog, IDC_COMMAND, file);
}

void PrintEntries(HWND dialog) {
  char name[64];
  char command[256];
  GetDlgItemText(dialog, IDC_NAME, name, sizeof name);
  GetDlgItemText(dialog, IDC_COMMAND, command, sizeof command);
  std::printf("description: %s\ncommand line: %s\nminimized: %u\n", name, command,
              IsDlgButtonChecked(dialog, IDC_MINIMIZED));
}

BOOL CALLBACK DemoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      FillControls(dialog);
      return TRUE;
    case WM_HSCROLL:
      OnHScroll(HWND(HIWORD(lParam)), wParam, LOWORD(lParam));
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(lParam) != BN_CLICKED) return FALSE;
      if (wParam == IDC_BROWSE) Browse(dialog);
      if (wParam == IDOK) PrintEntries(dialog);
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, wParam);
      return TRUE;
  }
  return FALSE;
}

// Shows the dialog without a modal loop, lets it paint, and writes what the screen holds.
int WritePicture(HINSTANCE instance) {
  const HWND dialog = CreateDialog(instance, "DEMO", 0, DemoProc);
  if (!dialog || !w16::Headless()) {
    std::fprintf(stderr, "dialog_demo: --png needs W16_DISPLAY=headless\n");
    return 2;
  }
  ShowWindow(dialog, SW_SHOW);
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  const bool written = w16::WritePng(w16::Headless()->WindowShot(dialog), picturePath);
  DestroyWindow(dialog);
  if (!written) std::fprintf(stderr, "dialog_demo: cannot write %s\n", picturePath.c_str());
  return written ? 0 : 1;
}

int PASCAL DemoMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  RegisterDialogDemoResources();
  if (use3d) {
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);
  }
  const int result = picturePath.empty()
                         ? (DialogBox(instance, "DEMO", 0, DemoProc) == IDOK ? 0 : 1)
                         : WritePicture(instance);
  if (use3d) Ctl3dUnregister(instance);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--3d") == 0) {
      use3d = true;
    } else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      picturePath = argv[++i];
    } else {
      std::fprintf(stderr, "usage: dialog_demo [--3d] [--png FILE]\n");
      return 2;
    }
  }
  return W16Main(DemoMain, "DLGDEMO");
}
