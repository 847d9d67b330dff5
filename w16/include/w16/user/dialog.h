// The dialog manager: dialogs made from templates, their default procedure, keyboard
// navigation and the helpers that reach a dialog's controls by id.
#pragma once

#include <w16/types.h>
#include <w16/user/controls.h>
#include <w16/user/queue.h>
#include <w16/user/window.h>

typedef BOOL(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// The extra window bytes a dialog class must reserve, and what the dialog manager keeps
// there: the result of the last message a dialog procedure handled.
#define DLGWINDOWEXTRA 30
#define DWL_MSGRESULT 0

// The answer of DM_GETDEFID: the default button's id in the low word, with this marker in
// the high word.
#define DC_HASDEFID 0x534B

// Creation. The template is a dialog resource of the instance, found by name.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM param);
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
void EndDialog(HWND dialog, int result);

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
void MapDialogRect(HWND dialog, LPRECT rect);
DWORD GetDialogBaseUnits(void);

// Controls by id.
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int bufferSize);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
// Checks the button checkId and clears every other of the ids firstId to lastId.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
