// Copying text into the program's fixed character arrays.
#pragma once

#include <cstddef>
#include <cstring>

// Copies source into the array, cut to its size, always null-terminated.
template <std::size_t N>
void CopyText(char (&destination)[N], const char* source) {
  std::strncpy(destination, source, N - 1);
  destination[N - 1] = '\0';
}

// Upper-cases the letters a to z of a null-terminated text in place; other bytes stay.
inline void UpperCase(char* text) {
  for (; *text; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = char(*text - 'a' + 'A');
  }
}
