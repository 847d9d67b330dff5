// What an icon theme's index.theme says, and the files of its directories, each read once
// per process: a lookup never lists a directory again.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

// One directory of a theme ("32x32/apps", "scalable/apps") and the sizes it serves.
struct ThemeDirectory {
  enum class Type { kFixed, kScalable, kThreshold };
  std::string name;
  int size = 0;
  int scale = 1;
  Type type = Type::kThreshold;
  int minSize = 0;
  int maxSize = 0;
  int threshold = 2;

  // Whether its icons are made for that size at that scale.
  bool Matches(int iconSize, int iconScale) const;
  // How far its icons are from that size, in device pixels.
  int Distance(int iconSize, int iconScale) const;
};

struct ThemeIndex {
  bool found = false;  // some base directory has the theme
  std::vector<std::string> inherits;
  std::vector<ThemeDirectory> directories;
};

// The [Icon Theme] group's Inherits, Directories and ScaledDirectories, and each
// directory's own group. Directories without a valid Size are left out.
ThemeIndex ParseIndexTheme(std::string_view text);

class IconThemeIndex {
 public:
  // The index of a theme: from the first base directory that holds its index.theme. A
  // theme without one anywhere (a user's own hicolor folder, say) is indexed from its size
  // folders ("32x32", "scalable") and their subfolders.
  static const ThemeIndex& Of(const std::vector<std::string>& baseDirs, const std::string& theme);

  // The file names in a directory; empty for one that does not exist.
  static const std::set<std::string>& FilesIn(const std::string& dir);

  // Forgets everything read: after the desktop changed its theme, icons installed since are
  // seen.
  static void Reload();
};

}  // namespace w16
