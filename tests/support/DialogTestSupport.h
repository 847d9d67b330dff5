// What the dialog tests share: a dialog template with one control of each kind, a dialog
// procedure that logs, and a pump that gives a modeless dialog its keyboard interface.
#pragma once

#include <w16/windows.h>

#include "support/TestDialogs.h"

#include <string>
#include <vector>

namespace dialog_test {

// Ids of the "NAVIGATION" template's controls, in template order.
enum Id : int {
  kLabel = IDC_NAVLABEL,    // static "&Name:"
  kEdit = IDC_NAVEDIT,      // edit, tab stop, group
  kCheck = IDC_NAVCHECK,    // auto check box "&Check", tab stop, group
  kRadio1 = IDC_NAVRADIO1,  // auto radio buttons, the first a tab stop and a group
  kRadio2 = IDC_NAVRADIO2,
  kRadio3 = IDC_NAVRADIO3,  // disabled
  kRadio4 = IDC_NAVRADIO4,
  kOk = IDOK,  // default push button, tab stop, group
  kCancel = IDCANCEL,
  kHidden = IDC_NAVHIDDEN,      // push button "&Hidden", tab stop, hidden after creation
  kApply = IDC_NAVAPPLY,        // push button "&Apply", tab stop, disabled
  kGroupBox = IDC_NAVGROUPBOX,  // group box "&Options" before the radio buttons' group
};

// Registers the templates the dialog tests use (once).
void RegisterTemplates();

// Every message the dialog procedure got, in order.
std::vector<UINT>& ProcLog();
// Logs, and ends a modal dialog with the id of the push button clicked.
BOOL CALLBACK LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Takes and handles every message that is ready, giving the dialog the keys first.
void PumpDialog(HWND dialog);

// Keys by name: "Tab", "S-Tab" (with Shift), "A-x" (x with Alt), "C-x" (with Control), "Up",
// "Down", "Left", "Right", "Enter", "Esc", "Home", "End", "Del", "BS", or a single character typed.
void Press(const std::string& key);

}  // namespace dialog_test
