#include "app/CommandLineOptions.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] = "Usage: pelmora [--help | --version]\n";

constexpr char kHelp[] =
    "A floating bar of buttons that start your programs.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Without options the bar starts on the X display named by $DISPLAY; if a bar already\n"
    "runs there, that one is brought forward instead. Buttons and options are kept in\n"
    "$XDG_CONFIG_HOME/pelmora/PELMORA.INI (~/.config/pelmora/PELMORA.INI by default).\n"
    "See pelmora(1) and the bar's own help (F1).\n";

bool Is(const char* argument, const char* option) {
  return std::strcmp(argument, option) == 0;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  if (argc < 2) return std::nullopt;
  const char* first = argv[1];
  const bool known = Is(first, "--help") || Is(first, "-h") || Is(first, "--version");
  if (known && argc == 2) {
    if (Is(first, "--version")) {
      std::printf("pelmora %s\n", PELMORA_VERSION);
    } else {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
    }
    return 0;
  }
  // The bar takes no arguments: an unknown option, or anything after a known one.
  std::fprintf(stderr, "pelmora: unrecognised argument '%s'\n%sTry 'pelmora --help'.\n",
               known ? argv[2] : first, kUsage);
  return 2;
}
