#include "kernel/ProgramName.h"

#include "kernel/AsciiCase.h"

#include <strings.h>

namespace w16 {

bool HasDirectoryPart(std::string_view name) {
  return name.find_first_of("/\\:") != std::string_view::npos;
}

std::string_view WithoutProgramExtension(std::string_view name) {
  static constexpr std::string_view kExtensions[] = {".exe", ".com", ".bat"};
  for (std::string_view extension : kExtensions) {
    if (name.size() > extension.size() && strncasecmp(name.data() + name.size() - extension.size(),
                                                      extension.data(), extension.size()) == 0) {
      return name.substr(0, name.size() - extension.size());
    }
  }
  return name;
}

std::string_view BaseName(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

}  // namespace w16
