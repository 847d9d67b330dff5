// The pieces every reader of a line-based text file shares: profiles, desktop entries,
// MIME lists, help files, URI lists.
#pragma once

#include <string_view>

namespace w16 {

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The text without the blanks (spaces and tabs) at either end.
inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The first line of text without its line end (LF, or CR LF); text keeps what follows.
inline std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace w16
