// The code CommDlgExtendedError answers: set by every common dialog as it returns.
#pragma once

#include <w16/types.h>

namespace w16 {

void SetCommDlgError(DWORD code);

}  // namespace w16
