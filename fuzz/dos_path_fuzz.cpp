// DOS and Unix paths typed or dropped by the user, converted both ways over a real tree with
// names in two cases and a symbolic link: the case-insensitive matching, the drive table and
// the reading of "..". A converted path is absolute in its own form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTree.h"
#include "kernel/DosPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& tree = fuzz::Tree();
  const auto pieces = fuzz::Pieces(data, size, 2);
  // Paths reach the platform as C strings.
  const std::string& typed = pieces[0];
  const std::string unix = w16::UnixPathFromDos(typed);
  fuzz::Check(unix.empty() || unix[0] == '/');
  for (const std::string& given : {typed, tree + "/" + typed, tree + "/Docs/link/" + pieces[1]}) {
    const std::string dos = w16::DosPathFromUnix(given);
    const bool driveForm = dos.size() >= 3 && dos[1] == ':' && dos[2] == '\\';
    fuzz::Check(driveForm || (!dos.empty() && dos[0] == '/'));
    const std::string back = w16::UnixPathFromDos(dos);
    fuzz::Check(back.empty() || back[0] == '/');
    const std::string normal = w16::NormalizeUnixPath(given);
    fuzz::Check(normal[0] == '/' && normal.find("/../") == std::string::npos);
  }
  w16::MatchPathIgnoringCase(tree, {pieces[0], pieces[1]});
  return 0;
}
