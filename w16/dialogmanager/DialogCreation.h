// Dialogs made from templates, modal or modeless.
#pragma once

#include <w16/user.h>

#include "dialogmanager/DialogTemplate.h"

namespace w16 {

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                              DLGPROC proc, LPARAM param, bool modal);
// 0 when the instance has no valid template of that name.
HWND CreateDialogByName(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param, bool modal);

// Shows a dialog made modal and runs its loop with the owner disabled; the dialog's result,
// -1 when hwnd is 0.
int RunModalDialog(HWND hwnd, HWND owner);
// A modal dialog from a template held in code, as DialogBoxParam runs one by name.
int DialogBoxFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                          DLGPROC proc, LPARAM param);

}  // namespace w16
