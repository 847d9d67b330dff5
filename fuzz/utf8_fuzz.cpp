// Decodes and cuts arbitrary bytes and checks them against a plain walk from the start:
// every byte belongs to exactly one character, boundaries found from either side and cuts
// at any size agree with the walk, and re-encoding the valid characters gives their bytes.
#include "kernel/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<bool> boundary(size + 1, false);
  boundary[0] = true;
  bool valid = true;
  std::string reencoded;
  for (std::size_t at = 0; at < size;) {
    const w16::Utf8Char c = w16::DecodeUtf8(text, at);
    Check(c.length >= 1 && c.length <= 4 && at + c.length <= size);
    Check(c.valid || c.length == 1);
    Check(c.code <= 0x10FFFF && (c.code < 0xD800 || c.code > 0xDFFF));
    if (c.valid) {
      std::string one;
      w16::AppendUtf8(one, c.code);
      Check(one == text.substr(at, c.length));
    }
    valid = valid && c.valid;
    w16::AppendUtf8(reencoded, c.code);
    at += c.length;
    boundary[at] = true;
  }
  Check(w16::IsValidUtf8(text) == valid);
  // The Windows-1252 reading is valid UTF-8 and leaves valid text as it was.
  const std::string converted = w16::Utf8OfWindows1252(text);
  Check(converted == reencoded && w16::IsValidUtf8(converted));
  if (valid) Check(converted == text);

  for (std::size_t at = 0; at <= size; ++at) {
    Check(w16::IsCharBoundary(text, at) == boundary[at]);
    const std::size_t cut = w16::CutLength(text, at);
    Check(cut <= at && boundary[cut]);
    for (std::size_t between = cut + 1; between <= at; ++between) Check(!boundary[between]);
    if (at < size) Check(boundary[w16::NextCharBoundary(text, at)]);
    if (at > 0) {
      const std::size_t before = w16::PreviousCharBoundary(text, at);
      Check(before < at && boundary[before]);
      for (std::size_t between = before + 1; between < at; ++between) Check(!boundary[between]);
    }
  }
  return 0;
}
