// w16's one code page, UTF-8: decoding, validation and cutting on character boundaries.
// Text is bytes; a byte that starts no valid sequence (file names are bytes) is a character
// of its own, its Windows-1252 letter, and stays as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace w16 {

// One character of a text: its code point and the bytes it takes. valid is false for a
// byte that starts no valid UTF-8 sequence; its code point is then the byte's letter in
// Windows-1252 (a byte that code page leaves undefined keeps its value, a C1 control).
struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;
  bool valid = true;
};

// The character that starts at text[at] (at below the text's size). Overlong forms,
// surrogates and values above U+10FFFF are no valid sequences.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

// Whether the text is the start of one valid sequence that more bytes would complete: what
// a field holds back while a character arrives a byte at a time.
bool IsIncompleteUtf8(std::string_view text);

// Whether a character starts at text[at]: at is the text's start or end, or no byte of a
// valid sequence that starts before it.
bool IsCharBoundary(std::string_view text, std::size_t at);

// The first boundary after at, and the last one before it (0 stays 0).
std::size_t NextCharBoundary(std::string_view text, std::size_t at);
std::size_t PreviousCharBoundary(std::string_view text, std::size_t at);

// The longest start of the text that has at most maxBytes bytes and ends on a character
// boundary: where a fixed-size field cuts it.
std::size_t CutLength(std::string_view text, std::size_t maxBytes);

// Copies the text, cut by CutLength to size - 1 bytes, into a buffer of size bytes with a
// terminating null; answers the bytes copied. Nothing is written when size is 0.
std::size_t CopyCut(char* buffer, std::size_t size, std::string_view text);

void AppendUtf8(std::string& out, char32_t code);

// The code point of a byte read as Windows-1252.
char32_t UnicodeOfWindows1252(unsigned char byte);

// Text of an older or other encoding made UTF-8: every byte that is not part of a valid
// sequence is taken as its Windows-1252 letter; valid sequences stay.
std::string Utf8OfWindows1252(std::string_view text);

}  // namespace w16
