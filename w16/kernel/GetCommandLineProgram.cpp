// GetCommandLineProgram: the program part of a command line, for those who show or match it.
#include <w16/kernel/task.h>

#include "kernel/CommandLine.h"

#include <algorithm>
#include <new>
#include <string>

UINT GetCommandLineProgram(LPCSTR cmdLine, LPSTR program, UINT size) {
  if (cmdLine == nullptr) return 0;
  try {
    const std::string found = w16::CommandLine::Resolved(cmdLine).Program();
    if (program != nullptr && size > 0) {
      const size_t length = std::min<size_t>(found.size(), size - 1);
      std::copy_n(found.begin(), length, program);
      program[length] = '\0';
    }
    return UINT(found.size());
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
