// One token of a resource script, with the place it came from for error messages.
#pragma once

#include <cstdint>
#include <string>

namespace rc {

struct Token {
  enum class Kind { kName, kNumber, kString, kPunct, kEnd };
  Kind kind = Kind::kEnd;
  std::string text;    // the name, the string's contents, or the punctuation character
  int64_t number = 0;  // the value of a number
  std::string file;
  int line = 0;
  bool startsLine = false;  // first token of its line (where a directive may begin)
  bool afterBlank = false;  // blanks or a comment come before it

  bool Is(Kind k, const char* t) const { return kind == k && text == t; }
  bool IsPunct(const char* p) const { return Is(Kind::kPunct, p); }
};

}  // namespace rc
