// Makes and shows a window and runs a message loop whatever W16StartPlatform says: without
// a display the loop must end at once, with the window made, instead of the process ending.
#include <w16/windows.h>
#include <w16/winmain.h>

#include <cstdio>

int main() {
  const BOOL opened = W16StartPlatform();
  HWND hwnd =
      CreateWindow("BUTTON", "Probe", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0, 0, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  MSG msg;
  int messages = 0;
  while (GetMessage(&msg, 0, 0, 0)) {
    DispatchMessage(&msg);
    ++messages;
  }
  std::printf("opened %d, window %d, screen %dx%d, loop ended\n", opened, hwnd != 0,
              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return 0;
}
