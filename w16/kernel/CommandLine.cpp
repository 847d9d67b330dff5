#include "kernel/CommandLine.h"

namespace w16 {

namespace {

constexpr char kBlank = ' ';

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

}  // namespace

CommandLine::CommandLine(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  const size_t end = trimmed.find(kBlank);
  program_ = trimmed.substr(0, end);
  if (end != std::string_view::npos) argumentText_ = TrimBlanks(trimmed.substr(end));
}

std::vector<std::string> CommandLine::SplitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == kBlank && !quoted) {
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

}  // namespace w16
