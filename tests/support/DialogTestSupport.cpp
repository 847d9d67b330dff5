#include "support/DialogTestSupport.h"

#include <cctype>

#include "support/ControlsTestSupport.h"
#include "support/TestDialogResources.h"

namespace dialog_test {

void RegisterTemplates() {
  testkit::RegisterTestDialogs();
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
