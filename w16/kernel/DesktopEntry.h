// Desktop entries (*.desktop), Linux's PIF files: the keys of their [Desktop Entry] group
// that the platform uses to start, name and draw a program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

struct DesktopEntry {
  std::string type;        // "Application", "Link", "Directory"
  std::string icon;        // an absolute file name or a name in the icon theme
  std::string exec;        // the command line, with quoting and field codes
  std::string name;        // the program's name for people (the unlocalised Name)
  std::string localName;   // Name in the messages' language; empty when it has none
  std::string path;        // the working directory to start it in, when set
  std::string tryExec;     // a program that must be installed for the entry to count
  std::string categories;  // the menu categories, each ended by ';'
  std::string onlyShowIn;  // the desktops that alone show the entry, each ended by ';'
  std::string notShowIn;   // the desktops that do not show it, each ended by ';'
  bool terminal = false;   // runs in a terminal window
  bool hidden = false;
  bool noDisplay = false;
};

// The entry's keys, with the string escapes (\s \n \t \r \\) undone; of the localised keys
// only Name[...] is read, the best match for the locale (as LC_MESSAGES gives it:
// lang_COUNTRY.ENCODING@MODIFIER) going to localName; other groups are ignored. Nothing when
// the text has no [Desktop Entry] group.
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text, std::string_view locale = {});

// A desktop entry file, read with a size cap, its name localised for MessagesLocale().
std::optional<DesktopEntry> ReadDesktopEntry(const std::string& path);

// The locale of messages: the first of $LC_ALL, $LC_MESSAGES and $LANG that is set.
std::string MessagesLocale();

// How well a localised key's locale ("de", "sr@latin", "pt_BR") fits the locale of messages:
// 0 for not at all, else the higher the better (lang_COUNTRY@MODIFIER, lang_COUNTRY,
// lang@MODIFIER, lang).
int LocaleMatch(std::string_view messagesLocale, std::string_view keyLocale);

// The program of an Exec value: its first argument, unquoted, with field codes (%f, %U, ...)
// removed and %% made %. Empty when there is none.
std::string ExecProgram(std::string_view exec);

// All the arguments of an Exec value, program first, unquoted; a field code that stands as
// a whole argument (%f, %U, ...) removes it, one inside an argument is removed, %% is %.
std::vector<std::string> ExecArguments(std::string_view exec);

}  // namespace w16
