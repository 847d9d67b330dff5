// The icon of a button record, for the bar and for the dialogs that list records.
#pragma once

#include <w16/windows.h>

// The file's icon at the index, Program Manager's generic program icon for a file without
// icons, the stock application icon when neither gives one or the index lies outside the
// file's icons.
HICON LoadRecordIcon(HINSTANCE instance, LPCSTR iconFile, int iconIndex);
