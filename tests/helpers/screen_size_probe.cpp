// Prints the screen size the platform sees, or fails as a program does without a display.
#include <w16/windows.h>
#include <w16/winmain.h>

#include <cstdio>

int main() {
  if (!W16StartPlatform()) return 1;
  std::printf("%dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return 0;
}
