// The help file a program names to WinHelp, as any text: bare names, DOS and Unix paths,
// in any case, over a real tree. What is found is an existing file's absolute path.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTree.h"
#include "help/HelpFileLocator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& tree = fuzz::Tree();
  static const bool written = [&] {
    fuzz::WriteFile(tree + "/config/pelmora/PELMORA.HLP", "help");
    return true;
  }();
  (void)written;
  const std::string raw(reinterpret_cast<const char*>(data), size);
  const std::string found = w16::LocateHelpFile(raw.substr(0, raw.find('\0')));
  struct stat info;
  if (!found.empty()) fuzz::Check(found[0] == '/' && stat(found.c_str(), &info) == 0);
  return 0;
}
