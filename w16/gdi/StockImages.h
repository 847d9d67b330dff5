// The platform's own icons and cursors, drawn as XPM in the familiar style (gdi/res).
#pragma once

namespace w16 {

// Registers the stock icons (IDI_*) and cursors (IDC_*) as the platform's resources, by
// number; made by the resource compiler from gdi/res/stock.rc.
void RegisterStockImages();

}  // namespace w16
