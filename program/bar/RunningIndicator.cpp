// The running indicator: once a second, every used button shows whether its program runs.
#include "bar/BarWindow.h"
#include "model/ButtonTable.h"

void TBarWindow::FindModuleNames() {
  for (int i = 0; i < ButtonTable.count; ++i) {
    GetCommandLineProgram(ButtonTable.records[i].cmdline, ModuleNames[i], sizeof ModuleNames[i]);
  }
  ModuleNamesFound = TRUE;
}

void TBarWindow::WMTimer(TMessage&) {
  if (!ModuleNamesFound) FindModuleNames();
  for (int i = 0; i < ButtonTable.count; ++i) {
    const BOOL running = GetModuleHandle(ModuleNames[i]) != 0;
    if (running != Buttons[i]->IsRunning()) Buttons[i]->SetRunning(running);
  }
}
