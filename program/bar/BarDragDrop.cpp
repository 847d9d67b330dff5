// Changing the bar by hand: a dragged button moves or goes, dropped files become buttons.
#include "bar/BarWindow.h"
#include "framework/TApplication.h"
#include "model/ButtonTable.h"
#include "model/FixedText.h"

#include <cstring>

namespace {

// The longest path or command line a record holds.
constexpr UINT kMaxPath = 128;

// NOTEPAD gives Notepad, gnome-terminal Gnome-terminal; a name in mixed case keeps it
// after its first letter.
void Capitalise(char* name) {
  if (*name >= 'a' && *name <= 'z') *name = char(*name - 'a' + 'A');
  if (std::strpbrk(name + 1, "abcdefghijklmnopqrstuvwxyz")) return;
  for (char* c = name + 1; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') *c = char(*c - 'A' + 'a');
  }
}

// A path with a blank is quoted where it stands as a command line's program.
void ProgramText(char (&text)[kMaxPath + 3], const char* path) {
  if (std::strchr(path, ' ')) {
    wsprintf(text, "\"%s\"", path);
  } else {
    CopyText(text, path);
  }
}

}  // namespace

void TBarWindow::WMButtonDragged(TMessage& msg) {
  SuppressedClickId = 0;
  const POINT* points = reinterpret_cast<const POINT*>(msg.LParam);
  const int from = ButtonAt(points[0]);
  if (from < 0) return;
  if (msg.WParam != 0) {
    if (DeleteButton(HWindow, from)) {
      Layout();
      SettingsChanged();
    }
    return;
  }
  const int to = ButtonAt(points[1]);
  if (to < 0) return;
  if (to == from) {
    SuppressedClickId = short(from + kFirstButtonId);
  } else {
    MoveButton(from, to);
    Layout();
    SettingsChanged();
  }
}

void TBarWindow::WMDropFiles(TMessage& msg) {
  const HDROP drop = msg.WParam;
  const UINT files = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  const short before = ButtonTable.count;
  for (UINT i = 0; i < files; ++i) {
    // A path too long for a record is skipped, never stored cut.
    if (DragQueryFile(drop, i, nullptr, 0) > kMaxPath) continue;
    char path[kMaxPath + 1];
    DragQueryFile(drop, i, path, sizeof path);
    AddDroppedFile(path);
  }
  DragFinish(drop);
  if (ButtonTable.count != before) SettingsChanged();
}

// A program becomes a button that starts it; a document one that starts its associated
// program with it. Documents without an association, and command lines or working
// directories too long for a record, make no button. A desktop entry's description is its
// Name; any other file's is its name without the extension.
void TBarWindow::AddDroppedFile(LPCSTR path) {
  char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(path, drive, dir, name, extension);
  Capitalise(name);
  char description[_MAX_FNAME];
  if (GetDesktopEntryName(path, description, sizeof description) == 0) CopyText(description, name);

  char iconFile[kMaxPath + 1];
  CopyText(iconFile, path);
  char program[kMaxPath + 3];
  char cmdline[2 * kMaxPath + 4] = "";
  if (IsProgramFile(path)) {
    ProgramText(program, path);
    CopyText(cmdline, program);
  } else {
    char found[kMaxPath] = "";
    FindExecutable(path, "", found);
    if (found[0]) {
      CopyText(iconFile, found);
      ProgramText(program, found);
      wsprintf(cmdline, "%s %s", program, path);
    }
  }
  if (!cmdline[0] || std::strlen(cmdline) > kMaxPath) return;

  int iconIndex = 0;
  if (ExtractIcon(GetApplication()->hInstance, iconFile, UINT(-1)) == 0) {
    CopyText(iconFile, "PROGMAN.EXE");
    iconIndex = 6;
  }
  // The working directory is stored whole or the file is skipped, as a too-long path is.
  char workdir[_MAX_DRIVE + _MAX_DIR] = "";
  if (dir[0]) {
    wsprintf(workdir, "%s%s", drive, dir);
    if (std::strlen(workdir) > 1) workdir[std::strlen(workdir) - 1] = '\0';
    if (std::strlen(workdir) > kMaxPath) return;
  }
  AddButton(description, cmdline, iconFile, iconIndex, workdir, 0);
}
