// Icon names of desktop entries looked up in the user's icon theme, as the freedesktop icon
// theme specification reads themes: the theme's index.theme lists its directories and the
// sizes each serves; the theme, then the themes it inherits (depth first), then hicolor are
// searched; then the folders of loose icon files. PNG, SVG and XPM files are used.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class IconTheme {
 public:
  // baseDirs hold the themes' folders, most important first; pixmapDirs hold loose icon
  // files.
  IconTheme(std::vector<std::string> baseDirs, std::vector<std::string> pixmapDirs,
            std::string theme = "hicolor");

  // The user's theme in ~/.icons, $XDG_DATA_HOME/icons and $XDG_DATA_DIRS/icons, and
  // /usr/share/pixmaps.
  static IconTheme FromEnvironment(const std::string& theme);

  // The files that may show the named icon at size pixels and scale, best first: in the
  // first theme of the chain that has it, those of a directory made for that size, then
  // the nearest sizes; then those of the other themes of the chain likewise; then the
  // loose files. Empty for a name that is a path.
  std::vector<std::string> Candidates(std::string_view name, int size = 32, int scale = 1) const;

  // The theme, the themes it inherits depth first, hicolor last; each once, and only
  // themes that some base directory holds.
  std::vector<std::string> Chain() const;

 private:
  void AddChain(const std::string& theme, std::vector<std::string>* chain) const;
  void AddThemeFiles(const std::string& theme, const std::string& bare, int size, int scale,
                     std::vector<std::string>* files) const;

  std::vector<std::string> baseDirs_;
  std::vector<std::string> pixmapDirs_;
  std::string theme_;
};

}  // namespace w16
