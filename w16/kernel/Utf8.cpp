#include "kernel/Utf8.h"

#include <cstring>

namespace w16 {

namespace {

// Characters 0x80 to 0x9F of Windows-1252; the five bytes it leaves undefined keep their
// value, as Windows itself maps them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The second byte's range that a lead byte allows: narrower after E0, ED, F0 and F4, which
// keeps out overlong forms, surrogates and values past U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return IsContinuation(second);
  }
}

std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

char32_t UnicodeOfWindows1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = SequenceLength(lead);
  const Utf8Char invalid{UnicodeOfWindows1252(lead), 1, false};
  if (length == 1) return Utf8Char{lead, 1, true};
  if (length == 0 || text.size() - at < length) return invalid;
  if (!SecondByteFits(lead, static_cast<unsigned char>(text[at + 1]))) return invalid;
  char32_t code = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(next)) return invalid;
    code = (code << 6) | (next & 0x3Fu);
  }
  return Utf8Char{code, length, true};
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    if (!c.valid) return false;
    at += c.length;
  }
  return true;
}

bool IsIncompleteUtf8(std::string_view text) {
  if (text.empty() || text.size() >= SequenceLength(static_cast<unsigned char>(text[0])))
    return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (text.size() > 1 && !SecondByteFits(lead, static_cast<unsigned char>(text[1]))) return false;
  for (std::size_t i = 2; i < text.size(); ++i)
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// A byte can only belong to a sequence whose lead is at most three bytes before it, and a
// lead byte is never a continuation byte, so the boundary is decided near at.
bool IsCharBoundary(std::string_view text, std::size_t at) {
  if (at == 0 || at >= text.size()) return at <= text.size();
  if (!IsContinuation(static_cast<unsigned char>(text[at]))) return true;
  for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
    const auto byte = static_cast<unsigned char>(text[at - back]);
    if (IsContinuation(byte)) continue;
    const Utf8Char c = DecodeUtf8(text, at - back);
    return !(c.valid && c.length > back);
  }
  return true;
}

std::size_t NextCharBoundary(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  if (IsCharBoundary(text, at)) return at + DecodeUtf8(text, at).length;
  do ++at;
  while (!IsCharBoundary(text, at));
  return at;
}

std::size_t PreviousCharBoundary(std::string_view text, std::size_t at) {
  if (at > text.size()) at = text.size();
  if (at == 0) return 0;
  --at;
  while (!IsCharBoundary(text, at)) --at;
  return at;
}

std::size_t CutLength(std::string_view text, std::size_t maxBytes) {
  if (maxBytes >= text.size()) return text.size();
  while (!IsCharBoundary(text, maxBytes)) --maxBytes;
  return maxBytes;
}

std::size_t CopyCut(char* buffer, std::size_t size, std::string_view text) {
  if (size == 0) return 0;
  const std::size_t length = CutLength(text, size - 1);
  if (length > 0) std::memmove(buffer, text.data(), length);
  buffer[length] = '\0';
  return length;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

std::string Utf8OfWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    if (c.valid) {
      out.append(text, at, c.length);
    } else {
      AppendUtf8(out, c.code);
    }
    at += c.length;
  }
  return out;
}

}  // namespace w16
