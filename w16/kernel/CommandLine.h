// A command line as WinExec reads it, before any file is looked at.
//
// The program is the first blank-separated word (leading blanks skipped); the argument
// text is what follows the blanks after it, without trailing blanks. Only the space is a
// blank: tabs and other control characters belong to the words they stand in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class CommandLine {
 public:
  explicit CommandLine(std::string_view text);

  const std::string& Program() const { return program_; }
  const std::string& ArgumentText() const { return argumentText_; }

  // Splits argument text into arguments at blanks. Double quotes group what lies between
  // them, blanks included, and are removed; "" gives an empty argument; a quote that is
  // never closed runs to the end. Backslashes are ordinary characters (DOS paths).
  static std::vector<std::string> SplitArguments(std::string_view text);

 private:
  std::string program_;
  std::string argumentText_;
};

}  // namespace w16
