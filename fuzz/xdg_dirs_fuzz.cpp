// The freedesktop base directories from an environment of any values: every directory
// handed out is absolute (the base directory rules ignore relative ones).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzTree.h"
#include "shell/XdgDirs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto pieces = fuzz::Pieces(data, size, 5);
  const char* const names[] = {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME",
                               "XDG_CONFIG_DIRS"};
  for (int i = 0; i < 5; ++i) setenv(names[i], pieces[i].c_str(), 1);
  auto absolute = [](const std::string& dir) { return !dir.empty() && dir[0] == '/'; };
  fuzz::Check(absolute(w16::XdgDataHome()) && absolute(w16::XdgConfigHome()));
  for (const std::string& dir : w16::XdgDataDirs()) fuzz::Check(absolute(dir));
  for (const std::string& dir : w16::XdgConfigDirs()) fuzz::Check(absolute(dir));
  for (const std::string& dir : w16::XdgDataSearchPath()) fuzz::Check(absolute(dir));
  w16::XdgHome();
  return 0;
}
