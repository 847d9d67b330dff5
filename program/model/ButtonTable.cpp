#include "model/ButtonTable.h"

#include "model/BarOptions.h"

#include <cstring>

ButtonTableData ButtonTable;
short ButtonsChanged;

BOOL IconInTable(HICON icon) {
  for (int i = 0; i < ButtonTable.count; ++i) {
    if (ButtonTable.records[i].hicon == icon) return TRUE;
  }
  return FALSE;
}

BOOL DeleteButton(HWND owner, int index) {
  ButtonRecord& record = ButtonTable.records[index];
  char question[128];
  wsprintf(question, "Are you sure you want to delete the \"%s\" button?", record.caption);
  if (BarOptions.Confirm &&
      MessageBox(owner, question, "Delete Pelmora Button", MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return FALSE;
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof ButtonTable.records);
  auto* kept = static_cast<ButtonRecord*>(GlobalLock(block));
  if (!kept) {
    if (block) GlobalFree(block);
    return FALSE;
  }
  ButtonsChanged = 1;
  const HICON icon = record.hicon;
  int next = 0;
  for (int i = 0; i < ButtonTable.count; ++i) {
    if (i != index) kept[next++] = ButtonTable.records[i];
  }
  std::memset(ButtonTable.records, 0, sizeof ButtonTable.records);
  std::memcpy(ButtonTable.records, kept, sizeof ButtonTable.records);
  GlobalUnlock(block);
  GlobalFree(block);
  --ButtonTable.count;
  // The table owns the icons of its records; the one of the record that went goes with it.
  if (icon && !IconInTable(icon)) DestroyIcon(icon);
  return TRUE;
}

void MoveButton(int from, int to) {
  const ButtonRecord moving = ButtonTable.records[from];
  if (from < to) {
    for (int j = from; j < to; ++j) ButtonTable.records[j] = ButtonTable.records[j + 1];
  } else {
    for (int j = from; j > to; --j) ButtonTable.records[j] = ButtonTable.records[j - 1];
  }
  ButtonTable.records[to] = moving;
}
