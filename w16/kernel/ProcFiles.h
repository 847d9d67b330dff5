// What the /proc files say, read from their text alone: any local process
// sets its own command line and name, so nothing here trusts their shape.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

// From "pid (comm) S ppid pgrp session tty tpgid flags ... starttime ...": comm, the
// state letter, the flags and the start time. The name may hold blanks and parentheses,
// so it ends at the last ')'.
struct ProcStat {
  std::string comm;
  char state = 0;
  unsigned long flags = 0;
  unsigned long long startTime = 0;
};
std::optional<ProcStat> ParseProcStat(std::string_view text);

// A command line's argv[0], and the script when it runs as "interpreter /script ...": the
// second argument when it is an absolute path.
struct ProcCommandLine {
  std::string argv0;
  std::string script;
};
ProcCommandLine ParseProcCommandLine(std::string_view text);

// The last pid the kernel handed out, the fifth field of loadavg ("0.50 0.40 0.30 2/301
// 12345"); none when the text is not of that shape.
std::optional<pid_t> ParseLastPid(std::string_view loadavg);

// The executable link's target without the mark of a program replaced on disk while it
// runs (it still is that program).
std::string ExecutableOfLink(std::string target);

}  // namespace w16
