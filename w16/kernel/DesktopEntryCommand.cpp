#include "kernel/DesktopEntryCommand.h"

#include "kernel/DesktopEntry.h"
#include "kernel/ExecError.h"
#include "kernel/ProgramFile.h"
#include "kernel/ProgramSearch.h"

#include <cstdlib>

namespace w16 {

namespace {

// The user's terminal emulator: $TERMINAL, else the system's choice, else xterm.
std::string TerminalProgram() {
  const char* chosen = std::getenv("TERMINAL");
  for (const char* name : {chosen, "x-terminal-emulator", "xterm"}) {
    if (name == nullptr || *name == '\0') continue;
    if (auto path = FindProgram(name)) return *path;
  }
  return {};
}

}  // namespace

DesktopEntryCommand DesktopEntryCommand::Of(const std::string& entryPath) {
  DesktopEntryCommand command;
  const auto entry = ReadDesktopEntry(entryPath);
  std::vector<std::string> words = entry ? ExecArguments(entry->exec) : std::vector<std::string>{};
  if (words.empty()) {
    command.error = kExecInvalidProgram;
    return command;
  }
  if (entry->terminal) {
    const std::string terminal = TerminalProgram();
    if (terminal.empty()) {
      command.error = kExecFileNotFound;
      return command;
    }
    words.insert(words.begin(), {terminal, "-e"});
  }
  const ProgramSearch::Result found = ProgramSearch::Find(words.front());
  // An entry that starts another entry would never end.
  if (found.error == 0 && IsDesktopEntryName(found.path)) {
    command.error = kExecInvalidProgram;
    return command;
  }
  command.error = found.error;
  command.program = found.path;
  command.arguments.assign(words.begin() + 1, words.end());
  command.directory = entry->path;
  return command;
}

}  // namespace w16
