// The program a word names (a command line's first word, an Exec's program), searched in
// $PATH and the Windows directory over a real tree: any word either finds a program file
// by an absolute path or says why not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzTree.h"
#include "kernel/ProgramFile.h"
#include "kernel/ProgramSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Tree();
  const std::string raw(reinterpret_cast<const char*>(data), size);
  const std::string word = raw.substr(0, raw.find('\0'));
  const w16::ProgramSearch::Result found = w16::ProgramSearch::Find(word);
  if (found.error == 0) {
    fuzz::Check(!found.path.empty() && found.path[0] == '/');
    fuzz::Check(w16::IsProgramFile(found.path));
  } else {
    fuzz::Check(found.error == 2 || found.error == 3 || found.error == 5);
  }
  return 0;
}
