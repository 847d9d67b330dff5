#include "kernel/ProcFiles.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace w16 {

std::optional<ProcStat> ParseProcStat(std::string_view text) {
  const size_t open = text.find('(');
  const size_t close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open ||
      close + 2 >= text.size()) {
    return std::nullopt;
  }
  ProcStat line;
  line.comm = std::string(text.substr(open + 1, close - open - 1));
  line.state = text[close + 2];
  // Fields after comm, counted from the state (field 3): flags is field 9, starttime 22.
  const std::string fields(text.substr(close + 2));
  std::size_t at = 0;
  for (int number = 3; at != std::string::npos && number <= 22; ++number) {
    if (number == 9) line.flags = std::strtoul(fields.c_str() + at, nullptr, 10);
    if (number == 22) line.startTime = std::strtoull(fields.c_str() + at, nullptr, 10);
    at = fields.find(' ', at);
    if (at != std::string::npos) ++at;
  }
  return line;
}

ProcCommandLine ParseProcCommandLine(std::string_view text) {
  ProcCommandLine line;
  line.argv0 = std::string(text.substr(0, text.find('\0')));
  const std::size_t next = line.argv0.size() + 1;
  if (next < text.size() && text[next] == '/') {
    const std::string_view rest = text.substr(next);
    line.script = std::string(rest.substr(0, rest.find('\0')));
  }
  return line;
}

std::optional<pid_t> ParseLastPid(std::string_view loadavg) {
  size_t at = 0;
  for (int field = 1; field < 5; ++field) {
    at = loadavg.find(' ', at);
    if (at == std::string_view::npos) return std::nullopt;
    ++at;
  }
  pid_t pid = 0;
  bool digits = false;
  for (; at < loadavg.size() && loadavg[at] >= '0' && loadavg[at] <= '9'; ++at) {
    if (pid > (std::numeric_limits<pid_t>::max() - 9) / 10) return std::nullopt;
    pid = pid * 10 + (loadavg[at] - '0');
    digits = true;
  }
  if (!digits || (at < loadavg.size() && loadavg[at] != '\n')) return std::nullopt;
  return pid;
}

std::string ExecutableOfLink(std::string target) {
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.size() > kDeleted.size() && target.ends_with(kDeleted))
    target.resize(target.size() - kDeleted.size());
  return target;
}

}  // namespace w16
