// Starts the program the way the platform starts every program: through W16Main, which
// opens the display, tells a second instance from the first and runs WinMain.
#include <w16/winmain.h>

#include "app/WinMain.h"

int main() {
  return W16Main(WinMain, "PELMORA");
}
