// The /proc files of a process, which any local process shapes (its command line, its
// name): the stat line, the command line and the executable link, read from any bytes; and
// the kernel's loadavg line, whose last pid is never negative.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzTree.h"
#include "kernel/ProcFiles.h"
#include "kernel/ProgramName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto stat = w16::ParseProcStat(text)) {
    fuzz::Check(stat->comm.size() < size);
    w16::LowerCase(w16::WithoutProgramExtension(w16::BaseName(stat->comm)));
  }
  const w16::ProcCommandLine line = w16::ParseProcCommandLine(text);
  fuzz::Check(line.argv0.find('\0') == std::string::npos);
  fuzz::Check(line.script.empty() ||
              (line.script[0] == '/' && line.script.find('\0') == std::string::npos));
  fuzz::Check(line.argv0.size() + line.script.size() <= size);
  w16::LowerCase(w16::WithoutProgramExtension(w16::BaseName(line.script)));
  fuzz::Check(w16::ExecutableOfLink(std::string(text)).size() <= size);
  if (const auto pid = w16::ParseLastPid(text)) fuzz::Check(*pid >= 0);
  return 0;
}
