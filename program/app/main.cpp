// Starts the program the way the platform starts every program: through W16Main, which
// opens the display, tells a second instance from the first and runs WinMain. The options
// --help and --version are answered first, without a display.
#include <w16/winmain.h>

#include "app/CommandLineOptions.h"
#include "app/WinMain.h"

int main(int argc, char** argv) {
  if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  return W16Main(WinMain, "PELMORA");
}
