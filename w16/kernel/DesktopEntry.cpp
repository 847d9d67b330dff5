#include "kernel/DesktopEntry.h"

#include "kernel/FileBytes.h"
#include "kernel/KeyFile.h"

#include <cstdlib>

namespace w16 {

namespace {

constexpr std::size_t kMaxDesktopEntryBytes = 256 * 1024;

std::string Unescape(std::string_view value) {
  if (value.find('\\') == std::string_view::npos) return std::string(value);  // most values
  std::string out;
  out.reserve(value.size());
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
  if (key == "Name") entry.name = Unescape(value);
  if (key == "Path") entry.path = Unescape(value);
  if (key == "TryExec") entry.tryExec = Unescape(value);
  if (key == "Categories") entry.categories = Unescape(value);
  if (key == "OnlyShowIn") entry.onlyShowIn = Unescape(value);
  if (key == "NotShowIn") entry.notShowIn = Unescape(value);
  if (key == "Terminal") entry.terminal = value == "true";
  if (key == "Hidden") entry.hidden = value == "true";
  if (key == "NoDisplay") entry.noDisplay = value == "true";
}

// The arguments of a command line in the desktop entry quoting: blanks separate, double
// quotes group, and inside them a backslash takes the next character literally.
std::vector<std::string> SplitExec(std::string_view exec) {
  std::vector<std::string> arguments;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted && c == '\\' && i + 1 < exec.size()) {
      word += exec[++i];
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) arguments.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) arguments.push_back(std::move(word));
  return arguments;
}

bool IsFieldCode(std::string_view word) {
  return word.size() == 2 && word[0] == '%' && word[1] != '%';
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

// The parts of a locale name lang_COUNTRY.ENCODING@MODIFIER; the encoding is not kept.
struct LocaleParts {
  std::string_view lang, country, modifier;
};

LocaleParts SplitLocale(std::string_view locale) {
  LocaleParts parts;
  if (const std::size_t at = locale.find('@'); at != std::string_view::npos) {
    parts.modifier = locale.substr(at + 1);
    locale = locale.substr(0, at);
  }
  locale = locale.substr(0, locale.find('.'));
  if (const std::size_t underscore = locale.find('_'); underscore != std::string_view::npos) {
    parts.country = locale.substr(underscore + 1);
    locale = locale.substr(0, underscore);
  }
  parts.lang = locale;
  return parts;
}

// "Name[de]": "de"; nothing for any other key.
std::optional<std::string_view> NameLocale(std::string_view key) {
  constexpr std::string_view kPrefix = "Name[";
  if (key.size() <= kPrefix.size() + 1 || key.substr(0, kPrefix.size()) != kPrefix ||
      key.back() != ']')
    return std::nullopt;
  return key.substr(kPrefix.size(), key.size() - kPrefix.size() - 1);
}

}  // namespace

std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text, std::string_view locale) {
  DesktopEntry entry;
  bool found = false;
  int localRank = 0;
  ForEachKeyFileEntry(text,
                      [&](std::string_view group, std::string_view key, std::string_view value) {
                        if (group != "Desktop Entry")
                          return !found;  // the entry's group is complete
                        found = true;
                        if (const auto keyLocale = NameLocale(key)) {
                          const int rank = LocaleMatch(locale, *keyLocale);
                          if (rank > localRank) {
                            localRank = rank;
                            entry.localName = Unescape(value);
                          }
                          return true;
                        }
                        Assign(entry, key, value);
                        return true;
                      });
  if (!found) return std::nullopt;
  return entry;
}

std::optional<DesktopEntry> ReadDesktopEntry(const std::string& path) {
  const auto text = ReadFileText(path, kMaxDesktopEntryBytes);
  if (!text) return std::nullopt;
  return ParseDesktopEntry(*text, MessagesLocale());
}

std::string MessagesLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

int LocaleMatch(std::string_view messagesLocale, std::string_view keyLocale) {
  const LocaleParts wanted = SplitLocale(messagesLocale);
  const LocaleParts key = SplitLocale(keyLocale);
  if (wanted.lang.empty() || key.lang != wanted.lang) return 0;
  if (!key.country.empty() && key.country != wanted.country) return 0;
  if (!key.modifier.empty() && key.modifier != wanted.modifier) return 0;
  return 1 + (key.country.empty() ? 0 : 2) + (key.modifier.empty() ? 0 : 1);
}

std::string ExecProgram(std::string_view exec) {
  const std::vector<std::string> arguments = ExecArguments(exec);
  return arguments.empty() ? std::string() : arguments.front();
}

std::vector<std::string> ExecArguments(std::string_view exec) {
  std::vector<std::string> arguments;
  for (const std::string& word : SplitExec(exec)) {
    if (!IsFieldCode(word)) arguments.push_back(RemoveFieldCodes(word));
  }
  return arguments;
}

}  // namespace w16
