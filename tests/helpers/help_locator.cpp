// Prints where WinHelp would find a help file of this name, for a program installed at this
// helper's place: the install check copies it to PREFIX/bin/pelmora.
//
//   help_locator NAME     prints the Unix path found, or nothing; 0 when found, else 1
#include <cstdio>
#include <string>

#include "help/HelpFileLocator.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string path = w16::LocateHelpFile(argv[1]);
  if (path.empty()) return 1;
  std::printf("%s\n", path.c_str());
  return 0;
}
