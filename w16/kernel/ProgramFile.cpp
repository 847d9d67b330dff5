#include "kernel/ProgramFile.h"

#include <w16/kernel.h>

#include <strings.h>
#include <sys/stat.h>

#include <string_view>

#include "kernel/DosPath.h"
#include "kernel/FileBytes.h"

namespace w16 {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() > end.size() &&
         strncasecmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}

bool HasDosProgramExtension(std::string_view path) {
  for (std::string_view extension : {".exe", ".com", ".bat", ".pif"}) {
    if (EndsWithIgnoringCase(path, extension)) return true;
  }
  return false;
}

// An ELF image or a script: what the kernel's exec itself runs.
bool StartsAsProgram(const std::string& path) {
  const std::vector<uint8_t> head = ReadFileHead(path, 4);
  if (head.size() >= 2 && head[0] == '#' && head[1] == '!') return true;
  return head.size() == 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
}

}  // namespace

bool IsDesktopEntryName(const std::string& path) {
  return EndsWithIgnoringCase(path, ".desktop");
}

bool IsProgramFile(const std::string& unixPath) {
  struct stat info {};
  if (unixPath.empty() || stat(unixPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  return HasDosProgramExtension(unixPath) || IsDesktopEntryName(unixPath) ||
         StartsAsProgram(unixPath);
}

}  // namespace w16

BOOL IsProgramFile(LPCSTR path) {
  return path != nullptr && w16::IsProgramFile(w16::UnixPathFromDos(path));
}
