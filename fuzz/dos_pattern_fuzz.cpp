// DOS patterns (typed masks, filters) against names as readdir gives them (any bytes but
// '/' and NUL): "*" and "*.*" take every name, a name without wildcards takes itself in any
// case, and no pattern makes the matcher loop or read past either text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTree.h"
#include "controls/DirectoryListing.h"
#include "kernel/AsciiCase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto pieces = fuzz::Pieces(data, size, 2);
  const std::string& pattern = pieces[0];
  std::string name = pieces[1];
  for (char& c : name)
    if (c == '/') c = '_';
  w16::MatchesDosPattern(pattern, name);
  fuzz::Check(w16::MatchesDosPattern("*", name));
  fuzz::Check(w16::MatchesDosPattern("*.*", name));
  if (name.find_first_of("*?") == std::string::npos) {
    std::string upper = name;
    for (char& c : upper) c = w16::AsciiUpper(c);
    fuzz::Check(w16::MatchesDosPattern(upper, name));
  }
  return 0;
}
