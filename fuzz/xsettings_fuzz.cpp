// The XSETTINGS property, as any program that owns the settings selection may write it:
// reading never runs past the bytes, and every string read lies within them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/x11/X11Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto& [name, value] : w16::ParseXSettingsStrings(data, size)) {
    if (name.size() + value.size() > size) std::abort();
  }
  return 0;
}
