// A table of atoms: strings named by 16-bit numbers.
//
// String atoms are 0xC000 to 0xFFFF, counted by reference and matched case-insensitively
// (the first spelling added is the one kept). Integer atoms, 1 to 0xBFFF, are their own
// numbers: written as "#n" they need no entry and are never counted.
#pragma once

#include <w16/types.h>

#include "kernel/HandleTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace w16 {

class AtomTable {
 public:
  static constexpr size_t kLongestName = 255;

  AtomTable();

  // Each takes a name as the program passes it: a string, or MAKEINTATOM(n).
  ATOM Add(LPCSTR name);
  ATOM Find(LPCSTR name) const;
  // 0 when the atom was deleted or is an integer atom; the atom itself when unknown.
  ATOM Delete(ATOM atom);
  // The atom's name ("#n" for an integer atom); nullopt for an unknown atom.
  std::optional<std::string> Name(ATOM atom) const;

 private:
  struct Entry {
    std::string name;
    unsigned references = 0;
  };

  // What a name stands for: an integer atom, a string, or nothing valid.
  struct ParsedName {
    ATOM integer = 0;
    std::string_view text;
    bool valid = false;
  };
  static ParsedName Parse(LPCSTR name);

  HandleTable<Entry> entries_;
  std::unordered_map<std::string, ATOM> byLowerName_;
};

// The session's global atom table.
AtomTable& GlobalAtoms();

}  // namespace w16
