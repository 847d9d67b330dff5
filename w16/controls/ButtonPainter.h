// Drawing of the standard buttons in the Windows 3.1 look.
#pragma once

#include <w16/user.h>

namespace w16 {

// Draws the whole button into dc (client coordinates). An owner-drawn button asks its
// parent instead, with WM_DRAWITEM and the given action (ODA_DRAWENTIRE, ODA_SELECT,
// ODA_FOCUS).
void PaintButton(HWND hwnd, HDC dc, UINT action);

// The sizes of the drawing that callers and tests rely on.
namespace button_metrics {
inline constexpr int kCheckBoxSize = 13;
inline constexpr int kRadioSize = 12;
inline constexpr int kBevel = 2;
}  // namespace button_metrics

}  // namespace w16
