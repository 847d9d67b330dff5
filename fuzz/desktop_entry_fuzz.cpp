// Desktop entries and their Exec lines: any text must parse, never crash, in a locale too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kernel/DesktopEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto entry = w16::ParseDesktopEntry(text)) w16::ExecProgram(entry->exec);
  // Read in a locale with every part (lang_COUNTRY.ENCODING@MODIFIER), Name[...] is matched.
  w16::ParseDesktopEntry(text, "sr_RS.UTF-8@latin");
  w16::ExecProgram(text);
  return 0;
}
