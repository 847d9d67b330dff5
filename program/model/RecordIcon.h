// The icons of button records, for the bar and for the dialogs that make or list records.
#pragma once

#include <w16/windows.h>

#include "model/ButtonTable.h"

// The file's icon at the index, Program Manager's generic program icon for a file without
// icons, the stock application icon when neither gives one or the index lies outside the
// file's icons.
HICON IconOfFile(HINSTANCE instance, LPCSTR iconFile, int iconIndex);

// The icon that loading the record from the settings file gives it, where a record without
// an icon file takes the icons of its command line.
HICON IconOfRecord(HINSTANCE instance, const ButtonRecord& record);
