#include "dialogs/TPropertiesDialog.h"

#include "dialogkit/BrowseForFile.h"
#include "dialogs/EditRecord.h"
#include "dialogs/TSetIconDialog.h"
#include "framework/TApplication.h"
#include "model/ButtonTable.h"
#include "model/FixedText.h"
#include "model/RecordIcon.h"
#include "res/resource.h"

#include <cstring>

// clang-format off
DEFINE_RESPONSES(TPropertiesDialog, TGrayDialog,
                 ON_CHILD_ID(IDOK, Ok),
                 ON_CHILD_ID(IDC_PROPBROWSE, Browse),
                 ON_CHILD_ID(IDC_PROPSETICON, SetIcon));
// clang-format on

namespace {

constexpr char kProgramFilter[] = "Programs\0*.exe;*.pif;*.com;*.bat\0All Files (*.*)\0*.*\0";

// Destroys an icon that no record of the table holds.
void ReleaseIcon(HICON icon) {
  if (icon && !IconInTable(icon)) DestroyIcon(icon);
}

// The program of a command line, as the platform starts it: a quoted path, or the words
// that name a program file, else the first word. A command line that starts with a blank
// names none: its first word, up to that blank, is empty.
template <std::size_t N>
void ProgramOf(LPCSTR cmdline, char (&program)[N]) {
  if (cmdline[0] == ' ') {
    program[0] = '\0';
    return;
  }
  GetCommandLineProgram(cmdline, program, N);
}

// "Notepad" from "C:\WINDOWS\NOTEPAD.EXE": the file name without its directory and
// extension; a name of more than one letter gets an upper-case first letter and lower-case
// others.
template <std::size_t N>
void DescriptionOf(LPCSTR program, char (&description)[N]) {
  char name[_MAX_FNAME];
  _splitpath(program, nullptr, nullptr, name, nullptr);
  CopyText(description, name);
  if (std::strlen(description) < 2) return;
  for (char* letter = description; *letter; ++letter) {
    const bool first = letter == description;
    if (first && *letter >= 'a' && *letter <= 'z') *letter = char(*letter - 'a' + 'A');
    if (!first && *letter >= 'A' && *letter <= 'Z') *letter = char(*letter - 'A' + 'a');
  }
}

}  // namespace

TPropertiesDialog::TPropertiesDialog(TWindowsObject* parent, LPCSTR resourceName, int recordIndex)
    : TGrayDialog(parent, resourceName), RecordIndex(recordIndex) {}

// A dialog that ends without storing drops the icon it took for the record.
TPropertiesDialog::~TPropertiesDialog() {
  if (!Stored) {
    ReleaseIcon(EditRecord.hicon);
    EditRecord.hicon = 0;
  }
}

void TPropertiesDialog::SetupWindow() {
  TGrayDialog::SetupWindow();
  std::memset(&EditRecord, 0, sizeof EditRecord);
  if (RecordIndex < 0) {
    SetWindowText(HWindow, "Pelmora New Button Properties");
    return;
  }
  EditRecord = ButtonTable.records[RecordIndex];
  SetDlgItemText(HWindow, IDC_PROPDESCRIPTION, EditRecord.caption);
  SetDlgItemText(HWindow, IDC_PROPCMDLINE, EditRecord.cmdline);
  SetDlgItemText(HWindow, IDC_PROPWORKDIR, EditRecord.workdir);
  SendDlgItemMessage(HWindow, IDC_PROPRUNMIN, BM_SETCHECK, EditRecord.runmin ? 1 : 0, 0);
  SendDlgItemMessage(HWindow, IDC_PROPICON, STM_SETICON, WPARAM(EditRecord.hicon), 0);
}

void TPropertiesDialog::Ok(TMessage& msg) {
  ReadFields();
  if (!EditRecord.cmdline[0]) {
    MessageBox(HWindow, "Command line is required", "Pelmora", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (RecordIndex < 0) {
    if (ButtonTable.count >= kMaxButtons) {  // the table is full: nothing can be added
      ShutDownWindow(IDCANCEL);
      return;
    }
    RecordIndex = ButtonTable.count++;
  }
  CompleteFromCommandLine();
  Store();
  TGrayDialog::Ok(msg);
}

void TPropertiesDialog::ReadFields() {
  GetDlgItemText(HWindow, IDC_PROPDESCRIPTION, EditRecord.caption, sizeof EditRecord.caption);
  GetDlgItemText(HWindow, IDC_PROPCMDLINE, EditRecord.cmdline, sizeof EditRecord.cmdline);
  GetDlgItemText(HWindow, IDC_PROPWORKDIR, EditRecord.workdir, sizeof EditRecord.workdir);
  EditRecord.runmin =
      short(SendDlgItemMessage(HWindow, IDC_PROPRUNMIN, BM_GETCHECK, 0, 0) == 1 ? 1 : 0);
}

// An empty description and icon file come from the program of the command line; a record
// without an icon gets the first icon of its icon file, or, when that file has none, the
// icon the bar gives the record at its next start.
void TPropertiesDialog::CompleteFromCommandLine() {
  char program[sizeof EditRecord.cmdline];
  ProgramOf(EditRecord.cmdline, program);
  if (!EditRecord.caption[0]) DescriptionOf(program, EditRecord.caption);
  if (!EditRecord.iconfile[0]) CopyText(EditRecord.iconfile, program);
  if (!EditRecord.hicon) {
    EditRecord.hicon = ExtractIcon(GetApplication()->hInstance, EditRecord.iconfile, 0);
  }
  if (!EditRecord.hicon) {
    EditRecord.hicon = IconOfRecord(TApplication::Current()->hInstance, EditRecord);
  }
}

// Replaces the record, whose former icon goes unless it stays in use.
void TPropertiesDialog::Store() {
  ButtonRecord& record = ButtonTable.records[RecordIndex];
  const HICON former = record.hicon;
  record = EditRecord;
  if (former != record.hicon) ReleaseIcon(former);
  ButtonsChanged = 1;
  Stored = TRUE;
}

// The chosen program file replaces the whole command line, arguments included.
void TPropertiesDialog::Browse(TMessage&) {
  char file[sizeof EditRecord.cmdline];
  ProgramOf(EditRecord.cmdline, file);
  if (!BrowseForFile(HWindow, kProgramFilter, file, sizeof file)) return;
  CopyText(EditRecord.cmdline, file);
  SetDlgItemText(HWindow, IDC_PROPCMDLINE, EditRecord.cmdline);
}

void TPropertiesDialog::SetIcon(TMessage&) {
  if (!EditRecord.iconfile[0]) {
    char cmdline[sizeof EditRecord.cmdline];
    GetDlgItemText(HWindow, IDC_PROPCMDLINE, cmdline, sizeof cmdline);
    ProgramOf(cmdline[0] ? cmdline : "PROGMAN.EXE", EditRecord.iconfile);
  }
  const HICON former = EditRecord.hicon;
  if (GetApplication()->ExecDialog(new TSetIconDialog(this, "SETICON")) != IDOK) return;
  SendDlgItemMessage(HWindow, IDC_PROPICON, STM_SETICON, WPARAM(EditRecord.hicon), 0);
  if (former != EditRecord.hicon) ReleaseIcon(former);
}
