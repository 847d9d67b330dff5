// A command line as WinExec reads it: its program and its argument text.
//
// The program is a leading double-quoted text (later Windows' way of naming a program
// whose path has blanks), or else the first blank-separated word (leading blanks skipped);
// the argument text is what follows the blanks after it, without trailing blanks. Only the
// space is a blank: tabs and other control characters belong to the words they stand in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class CommandLine {
 public:
  // The line as written, before any file is looked at.
  explicit CommandLine(std::string_view text);

  // The line as WinExec runs it: when the program is unquoted and names no program, the
  // shortest run of blank-separated words that names an existing program file is the
  // program instead (C:\My Apps\tool.sh -v), as later Windows resolves it. Without such a
  // run the line stays as written.
  static CommandLine Resolved(std::string_view text);

  const std::string& Program() const { return program_; }
  const std::string& ArgumentText() const { return argumentText_; }

  // Splits argument text into arguments at blanks. Double quotes group what lies between
  // them, blanks included, and are removed; "" gives an empty argument; a quote that is
  // never closed runs to the end. Backslashes are ordinary characters (DOS paths).
  static std::vector<std::string> SplitArguments(std::string_view text);

 private:
  CommandLine() = default;

  std::string program_;
  std::string argumentText_;
  bool quoted_ = false;
};

}  // namespace w16
