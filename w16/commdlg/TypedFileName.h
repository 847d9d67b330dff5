// What the Open dialog's name field holds when the user presses OK, read as DOS text: an
// optional folder part (up to the last backslash or drive colon; a slash counts as a
// backslash) and a name, which may be a mask.
#pragma once

#include <string>

namespace w16 {

struct TypedFileName {
  std::string text;    // the whole, slashes made backslashes
  std::string folder;  // up to and with the last separator; empty for a bare name
  std::string name;    // after it

  static TypedFileName Of(std::string typed);

  bool IsMask() const;  // the name holds * or ?
  // The name with the default extension when it has none (no dot); unchanged otherwise or
  // without a default.
  std::string NameWithExtension(const std::string& defaultExtension) const;
};

// A DOS path, as typed, made absolute against the current DOS directory ("C:\DOCS"): a
// drive path as it stands ("D:" is its root), a path from the root on the current drive, a
// Unix path as it stands, anything else below the directory (with a slash below a Unix
// directory, one whose names DOS form cannot carry).
std::string AbsoluteDosPath(const std::string& directory, const std::string& typed);

}  // namespace w16
