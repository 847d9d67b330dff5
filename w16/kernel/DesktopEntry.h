// Desktop entries (*.desktop), Linux's PIF files: the keys of their [Desktop Entry] group
// that the platform uses to start, name and draw a program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

struct DesktopEntry {
  std::string type;  // "Application", "Link", "Directory"
  std::string icon;  // an absolute file name or a name in the icon theme
  std::string exec;  // the command line, with quoting and field codes
  std::string name;  // the program's name for people (the unlocalised Name)
  std::string path;  // the working directory to start it in, when set
  bool terminal = false;  // runs in a terminal window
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

// All the arguments of an Exec value, program first, unquoted; a field code that stands as
// a whole argument (%f, %U, ...) removes it, one inside an argument is removed, %% is %.
std::vector<std::string> ExecArguments(std::string_view exec);

}  // namespace w16
