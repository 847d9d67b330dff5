#include "progmanserver/ProgmanItem.h"

#include <algorithm>
#include <vector>

#include <w16/unixpaths.h>

#include "kernel/AsciiCase.h"
#include "kernel/DosPath.h"
#include "kernel/DriveTable.h"
#include "kernel/ProgramFile.h"
#include "shell/IconTheme.h"
#include "shell/IconThemeName.h"

namespace w16 {

namespace {

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool IsDosAbsolute(std::string_view word) {
  const char drive = AsciiLower(word.empty() ? '\0' : word[0]);
  return word.size() >= 3 && drive >= 'a' && drive <= 'z' && word[1] == ':' &&
         (word[2] == '/' || word[2] == '\\');
}

// A word that WinExec passes on exactly as it stands: no blank or double quote (they group
// and split), no backslash and no drive (DOS paths are translated), no control character.
bool IsPlainWord(std::string_view word) {
  return !word.empty() && !IsDosAbsolute(word) &&
         std::none_of(word.begin(), word.end(),
                      [](char c) { return c == ' ' || c == '"' || c == '\\' || IsControl(c); });
}

// A field that the item's text can carry: it ends at a double quote, a comma or a line end.
bool IsPlainPath(std::string_view path) {
  return path.size() <= ProgmanItem::kLongestPath &&
         std::none_of(path.begin(), path.end(),
                      [](char c) { return c == '"' || c == ',' || IsControl(c); });
}

// The Exec program as the command line, when it is all the entry runs: a program alone
// names the same file for WinExec as for the entry. Arguments never go into the line:
// WinExec takes an argument text that names an existing file as one argument, so the
// words would change with the files in the working directory, and the double quotes that
// could keep them apart cannot travel in the item's double-quoted field.
std::optional<std::string> ExecCommandLine(const DesktopEntry& entry, const DriveTable& drives) {
  const std::vector<std::string> words = ExecArguments(entry.exec);
  if (entry.terminal || words.size() != 1 || IsDesktopEntryName(words.front()) ||
      !IsPlainWord(words.front()))
    return std::nullopt;
  // A program named by its Unix path is named in DOS form, as the program sees every path.
  return words.front().front() == '/' ? DosPathFromUnix(words.front(), drives) : words.front();
}

// The name in the user's language, else the unlocalised one, as the entry writes it
// (UTF-8); a double quote becomes a single one, control characters blanks. Nothing for an
// entry without a name.
std::optional<std::string> TitleOf(const DesktopEntry& entry) {
  std::string title = entry.localName.empty() ? entry.name : entry.localName;
  if (title.empty()) return std::nullopt;
  for (char& c : title) {
    if (c == '"') c = '\'';
    if (IsControl(c)) c = ' ';
  }
  return title;
}

// The entry's own file as the command line: WinExec starts it as the entry says.
std::optional<std::string> EntryFileCommandLine(const std::string& entryPath,
                                                const DriveTable& drives) {
  std::string entryFile = DosPathFromUnix(entryPath, drives);
  if (entryFile.size() > ProgmanItem::kLongestPath ||
      std::any_of(entryFile.begin(), entryFile.end(),
                  [](char c) { return c == '"' || IsControl(c); }))
    return std::nullopt;
  return entryFile;
}

// The command line: the Exec program alone when that is all it runs, else the entry's own
// file, which WinExec starts as the entry says (its exact arguments, its terminal).
std::optional<std::string> CommandLineOf(const std::string& entryPath, const DesktopEntry& entry,
                                         const DriveTable& drives) {
  const std::optional<std::string> exec = ExecCommandLine(entry, drives);
  if (exec && exec->size() <= ProgmanItem::kLongestPath) return exec;
  return EntryFileCommandLine(entryPath, drives);
}

// The file that shows the entry's icon: the entry itself (ExtractIcon finds its Icon), else,
// for an entry whose own path the item cannot carry, the picture its Icon names. Empty when
// neither fits: the copied button then takes the icons of its command line.
std::string IconFileOf(const std::string& entryPath, const DesktopEntry& entry,
                       const DriveTable& drives) {
  const std::string entryFile = DosPathFromUnix(entryPath, drives);
  if (IsPlainPath(entryFile)) return entryFile;
  std::string picture;
  if (!entry.icon.empty() && entry.icon.front() == '/') {
    picture = entry.icon;
  } else if (!entry.icon.empty()) {
    const std::vector<std::string> files =
        IconTheme::FromEnvironment(UserIconThemeName()).Candidates(entry.icon);
    if (!files.empty()) picture = files.front();
  }
  if (picture.empty()) return std::string();
  picture = DosPathFromUnix(picture, drives);
  return IsPlainPath(picture) ? picture : std::string();
}

}  // namespace

std::optional<ProgmanItem> ProgmanItem::Of(const std::string& entryPath, const DesktopEntry& entry,
                                           const DriveTable& drives) {
  ProgmanItem item;
  std::optional<std::string> title = TitleOf(entry);
  std::optional<std::string> commandLine = CommandLineOf(entryPath, entry, drives);
  if (!title || !commandLine) return std::nullopt;
  item.title = std::move(*title);
  item.commandLine = std::move(*commandLine);
  item.directory = entry.path.empty() ? std::string() : DosPathFromUnix(entry.path, drives);
  // A directory the item cannot carry is left to the entry itself, which starts in it.
  if (!IsPlainPath(item.directory)) {
    std::optional<std::string> entryFile = EntryFileCommandLine(entryPath, drives);
    if (!entryFile) return std::nullopt;
    item.commandLine = std::move(*entryFile);
    item.directory.clear();
  }
  item.iconFile = IconFileOf(entryPath, entry, drives);
  return item;
}

}  // namespace w16
