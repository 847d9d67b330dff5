// Program Manager's answers as the copy item dialog reads them: any data block must give
// group names and items whose texts end inside their fields, and no more items than the
// block has lines after the group line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "progman/GroupDescription.h"

namespace {

template <std::size_t N>
bool EndsInside(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = DataText(data, size);
  if (text.size() > (size > 4 ? size - 4 : 0)) std::abort();
  for (const std::string& name : GroupNames(text)) {
    if (name.size() > kMaxGroupName || name.find("\r\n") != std::string::npos) std::abort();
  }
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string_view::npos; at += 2) ++lines;
  const auto items = GroupItems(text);
  if (items.size() > lines) std::abort();  // the group line's end, then one more line at most
  for (const ButtonRecord& item : items) {
    if (!EndsInside(item.caption) || !EndsInside(item.cmdline) || !EndsInside(item.workdir) ||
        !EndsInside(item.iconfile) || item.hicon != 0)
      std::abort();
  }
  return 0;
}
