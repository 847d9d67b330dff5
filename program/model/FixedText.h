// Copying text into the program's fixed character arrays.
#pragma once

#include <w16/windows.h>

#include <cstddef>

// Copies source into the array, cut to its size (never inside a character), always
// null-terminated.
template <std::size_t N>
void CopyText(char (&destination)[N], const char* source) {
  lstrcpyn(destination, source, int(N));
}

// Upper-cases the letters a to z of a null-terminated text in place; other bytes stay.
inline void UpperCase(char* text) {
  for (; *text; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = char(*text - 'a' + 'A');
  }
}
