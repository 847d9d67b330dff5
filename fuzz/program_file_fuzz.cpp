// The program-file rule over a file of any content and name: ELF, "#!", desktop entries
// and DOS program extensions are programs; the execute bit alone makes none.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTree.h"
#include "kernel/ProgramFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& tree = fuzz::Tree();
  const auto pieces = fuzz::Pieces(data, size, 2);
  std::string name = pieces[0].substr(0, 64);
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  const std::string path = tree + "/candidate-" + name;
  fuzz::WriteFile(path, pieces[1], 0755);
  const bool program = w16::IsProgramFile(path);
  const std::string& content = pieces[1];
  const bool marked = content.rfind(
                          "\x7f"
                          "ELF",
                          0) == 0 ||
                      content.rfind("#!", 0) == 0;
  if (marked) fuzz::Check(program);
  if (program && !marked) fuzz::Check(name.find('.') != std::string::npos);
  w16::IsDesktopEntryName(pieces[0]);
  unlink(path.c_str());
  return 0;
}
