// What the dialog tests share: a dialog template with one control of each kind, a dialog
// procedure that logs, and a pump that gives a modeless dialog its keyboard interface.
#pragma once

#include <w16/windows.h>

#include <string>
#include <vector>

namespace dialog_test {

// Ids of the "NAVIGATION" template's controls, in template order.
enum Id : int {
  kLabel = 10,   // static "&Name:"
  kEdit = 11,    // edit, tab stop, group
  kCheck = 12,   // auto check box "&Check", tab stop, group
  kRadio1 = 13,  // auto radio buttons, the first a tab stop and a group
  kRadio2 = 14,
  kRadio3 = 15,  // disabled
  kRadio4 = 16,
  kOk = IDOK,  // default push button, tab stop, group
  kCancel = IDCANCEL,
  kHidden = 17,    // push button "&Hidden", tab stop, hidden after creation
  kApply = 18,     // push button "&Apply", tab stop, disabled
  kGroupBox = 19,  // group box "&Options" before the radio buttons' group
};

// Registers the templates the dialog tests use (once).
void RegisterTemplates();

// Every message the dialog procedure got, in order.
std::vector<UINT>& ProcLog();
// Logs, and ends a modal dialog with the id of the push button clicked.
BOOL CALLBACK LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Takes and handles every message that is ready, giving the dialog the keys first.
void PumpDialog(HWND dialog);

std::string TextOf(HWND hwnd);

// Keys by name: "Tab", "S-Tab" (with Shift), "A-x" (x with Alt), "C-x" (with Control), "Up",
// "Down", "Left", "Right", "Enter", "Esc", "Home", "End", "Del", "BS", or a single character typed.
void Press(const std::string& key);

}  // namespace dialog_test
