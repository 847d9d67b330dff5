// WinExec: the command line's program found and started with its arguments.
#include <w16/kernel/task.h>

#include <w16/hooks.h>
#include "kernel/CommandLine.h"
#include "kernel/DesktopEntryCommand.h"
#include "kernel/DetachedProcess.h"
#include "kernel/DosPath.h"
#include "kernel/ExecError.h"
#include "kernel/ModuleLookup.h"
#include "kernel/ProcessHandle.h"
#include "kernel/ProgramFile.h"
#include "kernel/ProgramSearch.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace w16 {

namespace {

ProgramStartedHook& StartedHook() {
  static ProgramStartedHook hook;
  return hook;
}

bool Exists(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool IsDosAbsolutePath(std::string_view text) {
  const bool letter =
      !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  return letter && text.size() >= 3 && text[1] == ':' && (text[2] == '\\' || text[2] == '/');
}

// A DOS absolute path becomes its Unix path when it leads somewhere: to an existing file
// or to a new name in an existing directory. Any other argument stays as it is.
std::string UnixArgument(std::string argument) {
  if (!IsDosAbsolutePath(argument)) return argument;
  const std::string path = UnixPathFromDos(argument);
  if (Exists(path) || Exists(std::filesystem::path(path).parent_path().string())) return path;
  return argument;
}

// The whole argument text as one argument when it names an existing file (a document
// with blanks in its name): as typed when it exists so, else as the file it resolves to.
// Otherwise the text split at blanks, quotes grouping.
std::vector<std::string> Arguments(const std::string& text) {
  if (text.empty()) return {};
  if (!IsDosAbsolutePath(text) && Exists(text)) return {text};
  const std::string resolved = UnixPathFromDos(text);
  if (Exists(resolved)) return {resolved};
  std::vector<std::string> arguments = CommandLine::SplitArguments(text);
  for (std::string& argument : arguments) argument = UnixArgument(std::move(argument));
  return arguments;
}

// The program file and its arguments; a desktop entry gives the command it starts, with the
// command line's own arguments after it.
DesktopEntryCommand CommandOf(const CommandLine& commandLine) {
  const ProgramSearch::Result found = ProgramSearch::Find(commandLine.Program());
  DesktopEntryCommand command;
  if (found.error == 0 && IsDesktopEntryName(found.path)) {
    command = DesktopEntryCommand::Of(found.path);
  } else {
    command.program = found.path;
    command.error = found.error;
  }
  for (std::string& argument : Arguments(commandLine.ArgumentText())) {
    command.arguments.push_back(std::move(argument));
  }
  return command;
}

UINT Start(const char* text, UINT cmdShow) {
  const CommandLine commandLine = CommandLine::Resolved(text);
  if (commandLine.Program().empty()) return kExecNoResources;
  const DesktopEntryCommand command = CommandOf(commandLine);
  if (command.error != 0) return command.error;

  pid_t pid = 0;
  const int error =
      DetachedProcess::Start(command.program, command.arguments, command.directory, &pid);
  if (error != 0) return ExecErrorFromErrno(error);
  ModuleLookup::Instance().Forget();
  if (StartedHook()) StartedHook()(pid, cmdShow);
  return HandleFromPid(pid);
}

}  // namespace

void SetProgramStartedHook(ProgramStartedHook hook) {
  StartedHook() = std::move(hook);
}

}  // namespace w16

UINT WinExec(LPCSTR cmdLine, UINT cmdShow) {
  if (cmdLine == nullptr) return w16::kExecNoResources;
  try {
    return w16::Start(cmdLine, cmdShow);
  } catch (const std::bad_alloc&) {
    return w16::kExecNoResources;
  }
}
