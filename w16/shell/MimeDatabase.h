// The file-name patterns of the freedesktop MIME database (mime/globs2, or the older
// mime/globs), by which a file name gets its MIME type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class MimeDatabase {
 public:
  // Directories holding globs2 or globs, most important first.
  explicit MimeDatabase(const std::vector<std::string>& mimeDirs);

  // $XDG_DATA_HOME/mime, then mime/ in each of $XDG_DATA_DIRS.
  static MimeDatabase FromEnvironment();

  // The MIME type of a file name (no directory): the matching pattern of the highest
  // weight, the longest pattern among equal weights. Empty when no pattern matches.
  std::string TypeOfName(std::string_view fileName) const;

 private:
  struct Glob {
    int weight;
    std::string type;
    std::string pattern;
    bool caseSensitive;
  };

  void AddGlobs2(std::string_view text);
  void AddGlobs(std::string_view text);

  std::vector<Glob> globs_;
};

}  // namespace w16
