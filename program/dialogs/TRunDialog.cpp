#include "dialogs/TRunDialog.h"

#include "dialogkit/LaunchFailure.h"
#include "model/FixedText.h"
#include "res/resource.h"

#include <cstring>
#include <string>

// clang-format off
DEFINE_RESPONSES(TRunDialog, TGrayDialog,
                 ON_MESSAGE(WM_COMMAND, WMCommand),
                 ON_CHILD_ID(IDOK, Ok),
                 ON_CHILD_ID(IDC_RUNBROWSE, Browse));
// clang-format on

namespace {

// True when the extension (a dot and at most three characters) names a DOS program.
bool HasProgramExtension(const char* path) {
  char extension[_MAX_EXT];
  _splitpath(path, nullptr, nullptr, nullptr, extension);
  if (std::strlen(extension) > 4) extension[4] = '\0';
  UpperCase(extension);
  for (const char* program : {"EXE", "COM", "PIF", "BAT"}) {
    if (std::strstr(extension, program)) return true;
  }
  return false;
}

}  // namespace

TRunDialog::TRunDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TGrayDialog(parent, resourceName) {}

void TRunDialog::SetupWindow() {
  TGrayDialog::SetupWindow();
  EnableWindow(GetDlgItem(HWindow, IDOK), FALSE);
}

// OK can be pressed only while there is a command line to run.
void TRunDialog::WMCommand(TMessage& msg) {
  if (msg.WParam == IDC_RUNLINE && msg.LP.Hi == EN_CHANGE) {
    ReadCommandLine();
    EnableWindow(GetDlgItem(HWindow, IDOK), CommandLine[0] != '\0');
    msg.Result = 0;
  }
  TGrayDialog::WMCommand(msg);
}

void TRunDialog::ReadCommandLine() {
  GetDlgItemText(HWindow, IDC_RUNLINE, CommandLine, sizeof CommandLine);
}

// The command runs with the case it was typed in: Linux names and arguments are
// case-sensitive. A program, known by its DOS extension or as a file the platform runs
// (an ELF image, a #! script, a desktop entry), runs as typed; anything else is asked for
// an association first. A command that does not start is shown, and the dialog stays open
// with the text as typed, to be mended.
void TRunDialog::Ok(TMessage& msg) {
  const BOOL minimized = SendDlgItemMessage(HWindow, IDC_RUNMINIMIZED, BM_GETCHECK, 0, 0) != 0;
  ReadCommandLine();
  if (!HasProgramExtension(CommandLine) && !IsProgramFile(CommandLine)) RunThroughAssociation();
  const UINT started = WinExec(CommandLine, minimized ? SW_SHOWMINIMIZED : SW_SHOW);
  if (ShowLaunchFailure(HWindow, CommandLine, started)) {
    ReadCommandLine();
    SetFocus(GetDlgItem(HWindow, IDC_RUNLINE));
    SendDlgItemMessage(HWindow, IDC_RUNLINE, EM_SETSEL, 0, MAKELPARAM(0, -1));
    return;
  }
  TGrayDialog::Ok(msg);
}

// A document becomes the command of its associated program with the document's name after
// it, cut to the buffer; without an association the text stays as it is.
void TRunDialog::RunThroughAssociation() {
  char program[256] = "";
  if (UINT(FindExecutable(CommandLine, "", program)) <= 32) return;
  const std::string command = std::string(program) + " " + CommandLine;
  CopyText(CommandLine, command.c_str());
}

void TRunDialog::Browse(TMessage&) {
  CommandLine[0] = '\0';
  OPENFILENAME ofn{};
  ofn.lStructSize = OPENFILENAME_SIZE_16;
  ofn.hwndOwner = HWindow;
  ofn.lpstrFilter = "Programs\0*.exe;*.pif;*.com;*.bat\0All Files (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = CommandLine;
  ofn.nMaxFile = sizeof CommandLine;
  ofn.lpstrTitle = "Browse";
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  ofn.lpstrDefExt = "*";
  if (GetOpenFileName(&ofn)) {
    SetDlgItemText(HWindow, IDC_RUNLINE, CommandLine);
    return;
  }
  ReadCommandLine();  // the field keeps its text, and the buffer holds it again
  if (const DWORD error = CommDlgExtendedError(); error != 0) {
    char text[64];
    wsprintf(text, "GetOpenFileName returned Error #%ld", error);
    MessageBox(HWindow, text, "WARNING", MB_ICONSTOP);
  }
}
