// Reading the freedesktop key files (desktop entries, mimeapps.list, mimeinfo.cache): a
// group heading in brackets, then its key=value lines; blank lines and # comments skipped.
#pragma once

#include <string_view>

#include "kernel/TextLines.h"

namespace w16 {

// Calls visit(group, key, value) for each entry that stands in a group, key and value
// trimmed, in file order. A visit that returns false ends the reading.
template <typename F>
void ForEachKeyFileEntry(std::string_view text, F&& visit) {
  bool inGroup = false;
  std::string_view group;
  while (!text.empty()) {
    const std::string_view line = TrimBlanks(TakeLine(text));
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      inGroup = line.size() >= 2 && line.back() == ']';
      group = inGroup ? line.substr(1, line.size() - 2) : std::string_view{};
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inGroup || equals == std::string_view::npos) continue;
    if (!visit(group, TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))))
      return;
  }
}

}  // namespace w16
