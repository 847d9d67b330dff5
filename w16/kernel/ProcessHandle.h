// The 16-bit handle by which a process is named to the program: the instance handle
// WinExec returns and the module handle GetModuleHandle answers. Stable for the life of
// the process and never below 32, so it always reads as success.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace w16 {

inline uint16_t HandleFromPid(pid_t pid) {
  constexpr uint32_t kFirst = 32;
  return uint16_t(kFirst + uint32_t(pid) % (0x10000 - kFirst));
}

}  // namespace w16
