#include "support/DialogTestSupport.h"

#include <cctype>

#include "support/ControlsTestSupport.h"
#include "support/DialogTemplateBuilder.h"

namespace dialog_test {

using testkit::DialogTemplateBuilder;
using testkit::ItemClass;

void RegisterTemplates() {
  static const bool registered = [] {
    DialogTemplateBuilder nav(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 200, 120,
                              "Navigation", "Helv", 8);
    nav.Item(ItemClass::kStatic, kLabel, "&Name:", SS_LEFT, 4, 6, 30, 8)
        .Item(ItemClass::kEdit, kEdit, "", WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 40,
              4, 100, 12)
        .Item(ItemClass::kButton, kCheck, "&Check", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 4, 20,
              60, 12)
        .Item(ItemClass::kButton, kGroupBox, "&Options", BS_GROUPBOX | WS_GROUP, 2, 34, 90, 66)
        .Item(ItemClass::kButton, kRadio1, "Radio &1", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP,
              8, 44, 60, 12)
        .Item(ItemClass::kButton, kRadio2, "Radio &2", BS_AUTORADIOBUTTON, 8, 58, 60, 12)
        .Item(ItemClass::kButton, kRadio3, "Radio &3", BS_AUTORADIOBUTTON | WS_DISABLED, 8, 72, 60,
              12)
        .Item(ItemClass::kButton, kRadio4, "Radio &4", BS_AUTORADIOBUTTON, 8, 86, 60, 12)
        .Item(ItemClass::kButton, kOk, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 150, 20, 40,
              14)
        .Item(ItemClass::kButton, kCancel, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 150, 38, 40, 14)
        .Item(ItemClass::kButton, kHidden, "&Hidden", BS_PUSHBUTTON | WS_TABSTOP, 150, 56, 40, 14)
        .Item(ItemClass::kButton, kApply, "&Apply", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 150,
              74, 40, 14);
    nav.Register("NAVIGATION");
    return true;
  }();
  (void)registered;
}

std::vector<UINT>& ProcLog() {
  static std::vector<UINT> log;
  return log;
}

BOOL CALLBACK LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ProcLog().push_back(message);
  if (message == WM_INITDIALOG) {
    ShowWindow(GetDlgItem(dialog, kHidden), SW_HIDE);
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(lParam) == BN_CLICKED &&
      (wParam == IDOK || wParam == IDCANCEL || wParam == kApply)) {
    EndDialog(dialog, wParam);
    return TRUE;
  }
  return FALSE;
}

void PumpDialog(HWND dialog) {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

std::string TextOf(HWND hwnd) {
  char buffer[256] = "";
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

void Press(const std::string& key) {
  using controls_test::Key;
  using controls_test::KeyDown;
  using controls_test::KeyUp;
  struct Named {
    const char* name;
    int vk;
  };
  static const Named kNames[] = {{"Tab", VK_TAB},    {"Up", VK_UP},       {"Down", VK_DOWN},
                                 {"Left", VK_LEFT},  {"Right", VK_RIGHT}, {"Enter", VK_RETURN},
                                 {"Esc", VK_ESCAPE}, {"Home", VK_HOME},   {"End", VK_END},
                                 {"Del", VK_DELETE}, {"BS", VK_BACK},     {"Ins", VK_INSERT}};
  std::vector<int> modifiers;
  std::string name = key;
  while (name.size() > 2 && name[1] == '-') {
    modifiers.push_back(name[0] == 'S' ? VK_SHIFT : name[0] == 'C' ? VK_CONTROL : VK_MENU);
    name = name.substr(2);
  }
  int vk = 0;
  for (const Named& n : kNames) {
    if (name == n.name) vk = n.vk;
  }
  if (!vk) vk = std::toupper(static_cast<unsigned char>(name[0]));
  for (int modifier : modifiers) KeyDown(modifier);
  Key(vk);
  for (int modifier : modifiers) KeyUp(modifier);
}

}  // namespace dialog_test
