#include "app/WinMain.h"

#include "app/TBarApp.h"
#include "res/PelmoraResources.h"

#include <cstdio>

// One bar per session: a second start brings the first bar forward, says so on stderr for
// whoever started it, and ends.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  if (prevInstance) {
    if (HWND bar = FindWindow("PELMORA", nullptr)) {
      if (IsIconic(bar)) {
        ShowWindow(bar, SW_SHOWNORMAL);
      } else {
        BringWindowToTop(bar);
      }
      std::fputs("Pelmora: a bar is already running; it has been brought forward.\n", stderr);
    } else {
      std::fputs("Pelmora: a bar is already running.\n", stderr);
    }
    return 1;
  }
  RegisterPelmoraResources();
  // The dialogs and message boxes get the 3-D look; without it they keep the plain one.
  Ctl3dRegister(instance);
  Ctl3dAutoSubclass(instance);
  TBarApp app("Pelmora", instance, prevInstance, cmdLine, cmdShow);
  app.Run();
  Ctl3dUnregister(instance);
  return app.Status;
}
