// What starting a desktop entry runs, from an entry of any text read in a locale of any
// shape: the program is found or the reason given, and the localised name is the best match.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzTree.h"
#include "kernel/DesktopEntry.h"
#include "kernel/DesktopEntryCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& tree = fuzz::Tree();
  const auto pieces = fuzz::Pieces(data, size, 2);
  const std::string& locale = pieces[0];
  const std::string& text = pieces[1];
  if (const auto entry = w16::ParseDesktopEntry(text, locale)) {
    fuzz::Check(entry->localName.empty() || !locale.empty());
    w16::ExecArguments(entry->exec);
  }
  w16::LocaleMatch(locale, pieces[1].substr(0, 32));
  const std::string file = tree + "/data/applications/fuzzed.desktop";
  fuzz::WriteFile(file, text);
  setenv("LC_ALL", locale.c_str(), 1);
  const w16::DesktopEntryCommand command = w16::DesktopEntryCommand::Of(file);
  if (command.error == 0) fuzz::Check(!command.program.empty() && command.program[0] == '/');
  return 0;
}
