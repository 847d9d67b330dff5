// Windows programs and libraries (PE) from anywhere on disk: any bytes must give icon
// resources inside the input whose groups decode or are refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "IconResourcesCheck.h"
#include "shell/PeIconReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckIconResources(w16::ReadPeIcons(std::span<const uint8_t>(data, size)), data, size);
  return 0;
}
