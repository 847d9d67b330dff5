// The buttons name themselves: resting the pointer on a button shows its description in a
// tip, which the platform's tooltip control shows and hides.
#include "bar/BarWindow.h"

#include "model/ButtonTable.h"

void TBarWindow::MakeButtonTips() {
  Tips = CreateWindow(TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, HWindow, 0,
                      HINSTANCE(GetWindowWord(HWindow, GWW_HINSTANCE)), nullptr);
}

void TBarWindow::NameButtons() {
  if (!Tips) return;
  for (int i = 0; i < kMaxButtons; ++i) {
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = HWindow;
    tool.uId = UINT(Buttons[i]->HWindow);
    // A hidden button shows no tip; its tool stays, so that it names itself once shown.
    tool.lpszText = i < ButtonTable.count ? ButtonTable.records[i].caption : nullptr;
    SendMessage(Tips, TTM_ADDTOOL, 0, LPARAM(&tool));
  }
}
