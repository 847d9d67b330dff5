// An icon theme's index.theme, as any installed theme may hold it: every directory kept
// serves a positive size at a positive scale, and the size lookups stay finite.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/IconThemeIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const w16::ThemeIndex index =
      w16::ParseIndexTheme(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const w16::ThemeDirectory& dir : index.directories) {
    if (dir.size <= 0 || dir.scale <= 0 || dir.name.empty()) std::abort();
    for (int scale : {1, 2, 3})
      if (dir.Distance(32, scale) < 0) std::abort();
  }
  return 0;
}
