// Dialogs made from templates, modal or modeless.
#pragma once

#include <w16/user.h>

#include "user/DialogTemplate.h"

namespace w16 {

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                              DLGPROC proc, LPARAM param, bool modal);
// 0 when the instance has no valid template of that name.
HWND CreateDialogByName(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param, bool modal);

}  // namespace w16
