// Desktop entries (*.desktop): the keys of their [Desktop Entry] group that the shell uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

struct DesktopEntry {
  std::string type;  // "Application", "Link", "Directory"
  std::string icon;  // an absolute file name or a name in the icon theme
  std::string exec;  // the command line, with quoting and field codes
  bool hidden = false;
  bool noDisplay = false;
};

// The entry's keys, with the string escapes (\s \n \t \r \\) undone; localised keys and other
// groups are ignored. Nothing when the text has no [Desktop Entry] group.
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text);

// A desktop entry file, read with a size cap.
std::optional<DesktopEntry> ReadDesktopEntry(const std::string& path);

// The program of an Exec value: its first argument, unquoted, with field codes (%f, %U, ...)
// removed and %% made %. Empty when there is none.
std::string ExecProgram(std::string_view exec);

}  // namespace w16
