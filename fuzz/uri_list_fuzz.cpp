// The text/uri-list of a drop, as any other program may send it: every path taken from it
// is an absolute local path without NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/x11/UriList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& path : w16::LocalPathsOfUriList(text)) {
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) std::abort();
  }
  return 0;
}
