#include "kernel/ProgramFile.h"

#include <w16/kernel.h>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "kernel/DosPath.h"
#include "kernel/FileBytes.h"
#include "kernel/ThreadShare.h"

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
bool HeadOfProgram(const uint8_t* head, std::size_t size) {
  if (size >= 2 && head[0] == '#' && head[1] == '!') return true;
  return size == 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
}

bool StartsAsProgram(const std::string& path) {
  const std::vector<uint8_t> head = ReadFileHead(path, 4);
  return HeadOfProgram(head.data(), head.size());
}

// The same for a file of an open directory that the caller knows to be regular: no stat
// before the open. O_NONBLOCK keeps a file replaced by a FIFO since from blocking.
bool StartsAsProgramAt(int directory, const char* name) {
  const int fd = openat(directory, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  uint8_t head[4];
  ssize_t got = 0;
  do {
    got = read(fd, head, sizeof head);
  } while (got < 0 && errno == EINTR);
  close(fd);
  return got > 0 && HeadOfProgram(head, std::size_t(got));
}

bool NamedAsProgram(const std::string& name) {
  return HasDosProgramExtension(name) || IsDesktopEntryName(name);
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

std::vector<char> AreProgramFiles(const std::string& unixDirectory,
                                  const std::vector<std::string>& regularFiles,
                                  const std::function<void()>& meanwhile) {
  std::vector<char> program(regularFiles.size());  // one byte each: the threads write apart
  const int directory = open(unixDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) {
    meanwhile();
    return program;
  }
  // A thread's start costs about what a few dozen files do.
  ShareAmongThreads(
      regularFiles.size(), 600,
      [&](std::size_t i) {
        program[i] = NamedAsProgram(regularFiles[i]) ||
                     StartsAsProgramAt(directory, regularFiles[i].c_str());
      },
      meanwhile);
  close(directory);
  return program;
}

}  // namespace w16

BOOL IsProgramFile(LPCSTR path) {
  return path != nullptr && w16::IsProgramFile(w16::UnixPathFromDos(path));
}
