#include "shell/DesktopEntry.h"

#include "shell/FileBytes.h"

namespace w16 {

namespace {

constexpr std::size_t kMaxDesktopEntryBytes = 256 * 1024;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += '\\', out += value[i];
        break;
    }
  }
  return out;
}

void Assign(DesktopEntry& entry, std::string_view key, std::string_view value) {
  if (key == "Type") entry.type = Unescape(value);
  if (key == "Icon") entry.icon = Unescape(value);
  if (key == "Exec") entry.exec = Unescape(value);
  if (key == "Hidden") entry.hidden = value == "true";
  if (key == "NoDisplay") entry.noDisplay = value == "true";
}

// The first argument of a command line in the desktop entry quoting: blanks separate,
// double quotes group, and inside them a backslash takes the next character literally.
std::string FirstArgument(std::string_view exec) {
  std::size_t i = 0;
  while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t')) ++i;
  std::string word;
  bool quoted = false;
  for (; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted && c == '\\' && i + 1 < exec.size()) {
      word += exec[++i];
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      break;
    } else {
      word += c;
    }
  }
  return word;
}

std::string RemoveFieldCodes(std::string_view word) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
    } else if (i + 1 < word.size() && word[++i] == '%') {
      out += '%';
    }
  }
  return out;
}

}  // namespace

std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text) {
  DesktopEntry entry;
  bool found = false;
  bool inEntryGroup = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      if (found && inEntryGroup) break;  // the group is complete
      inEntryGroup = line == "[Desktop Entry]";
      found = found || inEntryGroup;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inEntryGroup || equals == std::string_view::npos) continue;
    Assign(entry, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  }
  if (!found) return std::nullopt;
  return entry;
}

std::optional<DesktopEntry> ReadDesktopEntry(const std::string& path) {
  const auto text = ReadFileText(path, kMaxDesktopEntryBytes);
  if (!text) return std::nullopt;
  return ParseDesktopEntry(*text);
}

std::string ExecProgram(std::string_view exec) {
  return RemoveFieldCodes(FirstArgument(exec));
}

}  // namespace w16
