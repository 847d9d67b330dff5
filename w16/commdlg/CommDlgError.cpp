#include "commdlg/CommDlgError.h"

#include <w16/commdlg.h>

namespace w16 {

namespace {
DWORD lastError = 0;
}  // namespace

void SetCommDlgError(DWORD code) {
  lastError = code;
}

}  // namespace w16

DWORD CommDlgExtendedError(void) {
  return w16::lastError;
}
