// The table of buttons: one record per button on the bar, in bar order, and the operations
// that more than one window uses on it.
#pragma once

#include <w16/windows.h>

inline constexpr int kMaxButtons = 24;

// One button. The text fields are null-terminated; their sizes include the null.
struct ButtonRecord {
  char caption[41];
  char cmdline[129];
  char workdir[129];
  char iconfile[129];
  short iconidx;
  short runmin;
  HICON hicon;  // owned by the table while the record is in use; never stored in the file
};

struct ButtonTableData {
  ButtonRecord records[kMaxButtons];
  short count;  // records 0 to count - 1 are in use
};

// The program-wide table, and the flag by which dialogs ask the bar to lay itself out again.
extern ButtonTableData ButtonTable;
extern short ButtonsChanged;

// Whether a used record holds the icon: the copy dialog may give two records one handle,
// and an icon that a record holds belongs to the table.
BOOL IconInTable(HICON icon);

// Removes record index, asking first (owned by owner) when the option Confirm is set.
// TRUE when the record went; the records after it move down and the freed one is zeroed.
// Its icon is destroyed unless another record holds the same handle.
BOOL DeleteButton(HWND owner, int index);

// Moves record from to place to, shifting the records in between by one.
void MoveButton(int from, int to);
