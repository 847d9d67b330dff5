// The program's own command-line options, answered before any display is opened.
#pragma once

#include <optional>

// With --help or --version prints the usage or the version on stdout and gives 0; with any
// other argument prints a usage error on stderr and gives 2. Without arguments gives
// nothing: the bar starts.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);
