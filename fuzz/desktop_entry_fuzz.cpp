// Desktop entries and their Exec lines: any text must parse, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kernel/DesktopEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto entry = w16::ParseDesktopEntry(text)) w16::ExecProgram(entry->exec);
  w16::ExecProgram(text);
  return 0;
}
