#include "progmanserver/AnsiText.h"

#include <map>

#include "gdi/FontFace.h"

namespace w16 {

namespace {

// The Windows-1252 character of each code point above ASCII that it has.
const std::map<uint32_t, char>& AnsiOfUnicode() {
  static const std::map<uint32_t, char> table = [] {
    std::map<uint32_t, char> made;
    for (unsigned c = 0x80; c <= 0xFF; ++c) {
      const uint32_t unicode = UnicodeOfAnsi(static_cast<unsigned char>(c));
      if (unicode != 0) made.emplace(unicode, char(c));
    }
    return made;
  }();
  return table;
}

// The code point starting at text[at], moving at past it; nothing for a malformed sequence.
std::optional<uint32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || at + std::size_t(length - 1) > text.size()) return std::nullopt;
  uint32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  return code;
}

}  // namespace

std::optional<std::string> AnsiOfUtf8(std::string_view text, std::optional<char> replacement) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<uint32_t> code = NextCodePoint(text, at);
    const auto found = code && *code >= 0x80 ? AnsiOfUnicode().find(*code) : AnsiOfUnicode().end();
    if (code && *code < 0x80) {
      out += char(*code);
    } else if (found != AnsiOfUnicode().end()) {
      out += found->second;
    } else if (replacement) {
      out += *replacement;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace w16
