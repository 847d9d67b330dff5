// What an input method or the keyboard mapping types, as any bytes: the text w16 takes has
// no control character and keeps every other character's bytes in order; a keysym's text is
// one valid character or none.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzTree.h"
#include "display/x11/X11Keys.h"
#include "kernel/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string typed = w16::TypedText(text);
  std::string expected;
  for (std::size_t at = 0; at < size;) {
    const w16::Utf8Char c = w16::DecodeUtf8(text, at);
    if (!c.valid || !(c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0)))
      expected.append(text, at, c.length);
    at += c.length;
  }
  fuzz::Check(typed == expected);

  if (size >= 4) {
    uint32_t keysym = 0;
    std::memcpy(&keysym, data, sizeof keysym);
    const std::string key = w16::TextOfKeysym(keysym, text.data() + 4, int(size - 4));
    fuzz::Check(key.empty() ||
                (w16::IsValidUtf8(key) && w16::NextCharBoundary(key, 0) == key.size() &&
                 w16::TypedText(key) == key));
  }
  return 0;
}
