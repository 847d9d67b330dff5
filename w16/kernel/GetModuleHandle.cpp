// GetModuleHandle: whether a program of the given name runs on this system.
#include <w16/kernel/task.h>

#include "kernel/ModuleLookup.h"
#include "kernel/ProcessHandle.h"

#include <new>

HMODULE GetModuleHandle(LPCSTR moduleName) {
  if (moduleName == nullptr) return 0;
  try {
    const pid_t pid = w16::ModuleLookup::Instance().Find(moduleName);
    return pid == 0 ? 0 : w16::HandleFromPid(pid);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
