// Changing the bar by hand: a dragged button moves or goes, dropped files become buttons.
#include "model/ButtonTable.h"
#include "model/FixedText.h"
#include "bar/BarWindow.h"
#include "framework/TApplication.h"

#include <cstring>

namespace {

// The longest path or command line a record holds.
constexpr UINT kMaxPath = 128;

// NOTEPAD gives Notepad; a one-letter name stays as it is.
void Capitalise(char* name) {
  if (std::strlen(name) <= 1) return;
  for (char* c = name + 1; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') *c = char(*c - 'A' + 'a');
  }
}

bool HasProgramExtension(const char* extension) {
  for (const char* kind : {"EXE", "COM", "PIF", "BAT"}) {
    if (std::strstr(extension, kind)) return true;
  }
  return false;
}

}  // namespace

void TBarWindow::WMButtonDragged(TMessage& msg) {
  SuppressedClickId = 0;
  const POINT* points = reinterpret_cast<const POINT*>(msg.LParam);
  const int from = ButtonAt(points[0]);
  if (from < 0) return;
  if (msg.WParam != 0) {
    if (DeleteButton(HWindow, from)) Layout();
    return;
  }
  const int to = ButtonAt(points[1]);
  if (to < 0) return;
  if (to == from) {
    SuppressedClickId = short(from + kFirstButtonId);
  } else {
    MoveButton(from, to);
    Layout();
  }
}

void TBarWindow::WMDropFiles(TMessage& msg) {
  const HDROP drop = msg.WParam;
  const UINT files = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < files; ++i) {
    // A path too long for a record is skipped, never stored cut.
    if (DragQueryFile(drop, i, nullptr, 0) > kMaxPath) continue;
    char path[kMaxPath + 1];
    DragQueryFile(drop, i, path, sizeof path);
    AddDroppedFile(path);
  }
  DragFinish(drop);
}

// A program becomes a button that starts it; a document one that starts its associated
// program with it. Documents without an association, and command lines too long for a
// record, make no button.
void TBarWindow::AddDroppedFile(LPCSTR droppedPath) {
  char path[kMaxPath + 1];
  CopyText(path, droppedPath);
  UpperCase(path);
  char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(path, drive, dir, name, extension);

  char iconFile[kMaxPath + 1];
  CopyText(iconFile, path);
  Capitalise(name);

  char cmdline[kMaxPath + 1] = "";
  if (HasProgramExtension(extension) || IsProgramFile(path)) {
    CopyText(cmdline, path);
  } else {
    char program[kMaxPath] = "";
    FindExecutable(path, "", program);
    if (program[0]) {
      if (std::strlen(program) + 1 + std::strlen(path) > kMaxPath) return;
      CopyText(iconFile, program);
      wsprintf(cmdline, "%s %s", program, path);
    }
  }
  if (!cmdline[0]) return;

  int iconIndex = 0;
  if (ExtractIcon(GetApplication()->hInstance, iconFile, UINT(-1)) == 0) {
    CopyText(iconFile, "PROGMAN.EXE");
    iconIndex = 6;
  }
  char workdir[kMaxPath + 1] = "";
  if (dir[0]) {
    wsprintf(workdir, "%s%s", drive, dir);
    workdir[std::strlen(workdir) - 1] = '\0';
  }
  AddButton(name, cmdline, iconFile, iconIndex, workdir, 0);
}
