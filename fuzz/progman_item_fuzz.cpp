// The items Program Manager's server makes of desktop entries: any entry must give either
// no item or one whose fields the item text carries whole (no double quote, no line end, no
// comma in the unquoted fields, paths within the program's widths), in any locale.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kernel/DesktopEntry.h"
#include "kernel/DriveTable.h"
#include "progmanserver/MenuGroupName.h"
#include "progmanserver/ProgmanItem.h"

namespace {

bool Carries(std::string_view field, bool quoted) {
  for (char c : field) {
    if (c == '"' || c == '\r' || c == '\n' || (!quoted && c == ',')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first line is the locale of messages, the rest the entry.
  const std::size_t lineEnd = text.find('\n');
  const std::string_view locale = text.substr(0, lineEnd);
  text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
  const auto entry = w16::ParseDesktopEntry(text, locale);
  if (!entry) return 0;
  w16::MenuGroupName(entry->categories);
  static const w16::DriveTable drives = w16::DriveTable::Current();
  const auto item = w16::ProgmanItem::Of("/usr/share/applications/fuzz.desktop", *entry, drives);
  if (!item) return 0;
  using w16::ProgmanItem;
  if (!Carries(item->title, true) || !Carries(item->commandLine, true) ||
      !Carries(item->directory, false) || !Carries(item->iconFile, false) ||
      item->commandLine.size() > ProgmanItem::kLongestPath ||
      item->directory.size() > ProgmanItem::kLongestPath ||
      item->iconFile.size() > ProgmanItem::kLongestPath)
    std::abort();
  return 0;
}
