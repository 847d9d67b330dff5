// What an input method or the keyboard mapping types, as any bytes: the whole text and
// each of its characters (as the display splits a commit) give one code-page character or
// none, never a control character.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTree.h"
#include "display/x11/X11Keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto printable = [](char c) { return c == 0 || static_cast<unsigned char>(c) >= 0x20; };
  fuzz::Check(printable(w16::AnsiOfTypedUtf8(text)));
  fuzz::Check(printable(w16::AsciiOfTyped(text.data(), int(size))));
  for (std::size_t at = 0; at < size;) {
    std::size_t length = 1;
    while (at + length < size && (data[at + length] & 0xC0) == 0x80) ++length;
    fuzz::Check(printable(w16::AnsiOfTypedUtf8(text.substr(at, length))));
    at += length;
  }
  return 0;
}
