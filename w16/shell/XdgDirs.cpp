#include "shell/XdgDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace w16 {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Only absolute directories count; the base directory rules ignore relative ones.
std::vector<std::string> SplitDirs(const std::string& list, const char* fallback) {
  std::vector<std::string> dirs;
  const std::string text = list.empty() ? fallback : list;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(':', start), text.size());
    const std::string dir = text.substr(start, end - start);
    if (!dir.empty() && dir.front() == '/') dirs.push_back(dir);
    start = end + 1;
  }
  return dirs;
}

std::string DirOrDefault(const char* name, const char* underHome) {
  const std::string value = Variable(name);
  if (!value.empty() && value.front() == '/') return value;
  return XdgHome() + underHome;
}

}  // namespace

// A relative $HOME would make every directory below it relative to wherever the process
// happens to run: the password database's then, as for an unset one.
std::string XdgHome() {
  const std::string home = Variable("HOME");
  if (!home.empty() && home.front() == '/') return home;
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

std::string XdgDataHome() {
  return DirOrDefault("XDG_DATA_HOME", "/.local/share");
}

std::vector<std::string> XdgDataDirs() {
  return SplitDirs(Variable("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
}

std::string XdgConfigHome() {
  return DirOrDefault("XDG_CONFIG_HOME", "/.config");
}

std::vector<std::string> XdgConfigDirs() {
  return SplitDirs(Variable("XDG_CONFIG_DIRS"), "/etc/xdg");
}

std::vector<std::string> XdgDataSearchPath() {
  std::vector<std::string> dirs{XdgDataHome()};
  for (const std::string& dir : XdgDataDirs()) dirs.push_back(dir);
  return dirs;
}

}  // namespace w16
