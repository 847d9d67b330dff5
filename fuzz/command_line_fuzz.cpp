// Splits arbitrary command lines and checks what must hold for any of them.
#include "kernel/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A command line reaches WinExec as a C string: it ends at the first NUL.
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const std::string_view text = raw.substr(0, raw.find('\0'));

  const w16::CommandLine line(text);
  const bool quoted = text.find_first_not_of(' ') != std::string_view::npos &&
                      text[text.find_first_not_of(' ')] == '"';
  // A quoted program may hold blanks; an unquoted one is one word. Neither holds a quote
  // that opened it.
  if (!quoted) Check(line.Program().find(' ') == std::string::npos);
  if (quoted) Check(line.Program().find('"') == std::string::npos);
  // A line of blanks names no program.
  if (text.find_first_not_of(' ') == std::string_view::npos) Check(line.Program().empty());
  if (line.Program().empty() && !quoted) Check(line.ArgumentText().empty());
  Check(line.ArgumentText().empty() ||
        (line.ArgumentText().front() != ' ' && line.ArgumentText().back() != ' '));
  Check(text.find(line.Program()) != std::string_view::npos);

  const std::vector<std::string> arguments = w16::CommandLine::SplitArguments(text);
  size_t characters = 0;
  for (const std::string& argument : arguments) {
    Check(argument.find('"') == std::string::npos);
    characters += argument.size();
  }
  Check(characters <= text.size());
  // Without quotes, splitting is cutting at blanks and dropping the empty pieces.
  if (text.find('"') == std::string_view::npos) {
    std::string joined;
    for (const std::string& argument : arguments) {
      Check(!argument.empty() && argument.find(' ') == std::string::npos);
      joined += (joined.empty() ? "" : " ") + argument;
    }
    std::string squeezed;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += text[i];
    }
    while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    Check(joined == squeezed);
  }
  return 0;
}
