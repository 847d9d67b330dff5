// The platform's own icons and cursors, drawn as XPM in the familiar style.
#pragma once

#include <w16/types.h>

namespace w16 {

// The XPM of a stock icon (IDI_*) or cursor (IDC_*) by number; nullptr for unknown ones.
const char* StockIconXpm(WORD id);
const char* StockCursorXpm(WORD id);

}  // namespace w16
