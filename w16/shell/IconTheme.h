// Icon names of desktop entries looked up in the freedesktop icon theme.
//
// Only the fallback theme hicolor is searched (no user theme is configured for w16), in
// its size directories (32x32, 48x48, ...) of every context, and then the pixmaps
// directory. PNG, XPM and SVG files are used; the scalable directory's SVG icons rank
// right after a 32-pixel bitmap.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class IconTheme {
 public:
  // baseDirs hold hicolor/, most important first; pixmapDirs hold loose icon files.
  IconTheme(std::vector<std::string> baseDirs, std::vector<std::string> pixmapDirs);

  // $XDG_DATA_HOME/icons, ~/.icons and $XDG_DATA_DIRS/icons; /usr/share/pixmaps.
  static IconTheme FromEnvironment();

  // The files that may show the named icon, best first: 32 pixels, then scalable, then the
  // nearest larger size, then the nearest smaller, then the pixmaps. Empty for a name that is a
  // path.
  std::vector<std::string> Candidates(std::string_view name) const;

 private:
  std::vector<std::string> baseDirs_;
  std::vector<std::string> pixmapDirs_;
};

}  // namespace w16
