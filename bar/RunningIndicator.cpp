// The running indicator: once a second, every used button shows whether its program runs.
#include "model/ButtonTable.h"
#include "model/FixedText.h"
#include "bar/BarWindow.h"

#include <cstring>

void TBarWindow::WMTimer(TMessage&) {
  for (int i = 0; i < ButtonTable.count; ++i) {
    // The module is the command line's first word, as it stands.
    char module[130];
    CopyText(module, ButtonTable.records[i].cmdline);
    if (char* blank = std::strchr(module, ' ')) *blank = '\0';
    const BOOL running = GetModuleHandle(module) != 0;
    if (running != Buttons[i]->IsRunning()) Buttons[i]->SetRunning(running);
  }
}
