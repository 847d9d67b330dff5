#include "kernel/FileBytes.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace w16 {

namespace {

// Reads a regular file into out, up to maxBytes; false when the file is not one, or when it
// is longer than the cap and wholeOnly is set.
template <typename Buffer>
bool ReadCapped(const std::string& path, std::size_t maxBytes, bool wholeOnly, Buffer& out) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            (!wholeOnly || uint64_t(st.st_size) <= maxBytes);
  if (ok) {
    out.resize(std::size_t(std::min<uint64_t>(uint64_t(st.st_size), maxBytes)));
    std::size_t done = 0;
    while (ok && done < out.size()) {
      const ssize_t got = read(fd, out.data() + done, out.size() - done);
      if (got > 0) {
        done += std::size_t(got);
      } else if (got == 0) {
        out.resize(done);  // the file shrank while being read
        break;
      } else if (errno != EINTR) {
        ok = false;
      }
    }
  }
  close(fd);
  return ok;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  std::vector<uint8_t> bytes;
  if (!ReadCapped(path, maxBytes, true, bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadFileText(const std::string& path, std::size_t maxBytes) {
  std::string text;
  if (!ReadCapped(path, maxBytes, true, text)) return std::nullopt;
  return text;
}

std::vector<uint8_t> ReadFileHead(const std::string& path, std::size_t count) {
  std::vector<uint8_t> bytes;
  if (!ReadCapped(path, count, false, bytes)) bytes.clear();
  return bytes;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace w16
