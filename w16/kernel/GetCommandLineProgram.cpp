// GetCommandLineProgram: the program part of a command line, for those who show or match it.
#include <w16/kernel/task.h>

#include "kernel/CommandLine.h"
#include "kernel/Utf8.h"

#include <algorithm>
#include <new>
#include <string>

UINT GetCommandLineProgram(LPCSTR cmdLine, LPSTR program, UINT size) {
  if (cmdLine == nullptr) return 0;
  try {
    const std::string found = w16::CommandLine::Resolved(cmdLine).Program();
    if (program != nullptr) w16::CopyCut(program, size, found);
    return UINT(found.size());
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
