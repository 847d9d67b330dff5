#include "kernel/CommandLine.h"

#include "kernel/ProgramSearch.h"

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
  size_t end;
  if (!trimmed.empty() && trimmed.front() == '"') {
    quoted_ = true;
    const size_t close = trimmed.find('"', 1);
    program_ = trimmed.substr(1, close == std::string_view::npos ? close : close - 1);
    end = close == std::string_view::npos ? close : close + 1;
  } else {
    end = trimmed.find(kBlank);
    program_ = trimmed.substr(0, end);
  }
  if (end != std::string_view::npos) argumentText_ = TrimBlanks(trimmed.substr(end));
}

CommandLine CommandLine::Resolved(std::string_view text) {
  CommandLine line(text);
  if (line.quoted_ || line.argumentText_.empty() || FindProgram(line.program_)) return line;
  const std::string_view trimmed = TrimBlanks(text);
  size_t runEnd = line.program_.size();
  while (runEnd != std::string_view::npos) {
    runEnd = trimmed.find(kBlank, trimmed.find_first_not_of(kBlank, runEnd));
    const std::string_view run = trimmed.substr(0, runEnd);
    if (!FindProgram(run)) continue;
    CommandLine resolved;
    resolved.program_ = run;
    if (runEnd != std::string_view::npos)
      resolved.argumentText_ = TrimBlanks(trimmed.substr(runEnd));
    return resolved;
  }
  return line;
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
