// Icon names of desktop entries, as any entry may write them, looked up in a real hicolor
// tree: every candidate is a file path below the theme's folders or the pixmaps.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTree.h"
#include "shell/IconTheme.h"

namespace {

const std::string& ThemeRoot() {
  static const std::string root = [] {
    const std::string base = fuzz::Tree() + "/icons";
    for (const char* sub : {"", "/hicolor", "/hicolor/32x32", "/hicolor/32x32/apps",
                            "/hicolor/scalable", "/hicolor/scalable/apps", "/pixmaps"})
      mkdir((base + sub).c_str(), 0700);
    fuzz::WriteFile(base + "/hicolor/32x32/apps/editor.png", "png");
    fuzz::WriteFile(base + "/hicolor/scalable/apps/editor.svg", "<svg/>");
    fuzz::WriteFile(base + "/pixmaps/old.xpm", "/* XPM */");
    return base;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = ThemeRoot();
  const std::string raw(reinterpret_cast<const char*>(data), size);
  const std::string name = raw.substr(0, raw.find('\0'));
  const w16::IconTheme theme({root}, {root + "/pixmaps"});
  for (const std::string& file : theme.Candidates(name)) fuzz::Check(file.rfind(root, 0) == 0);
  return 0;
}
