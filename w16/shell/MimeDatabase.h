// The file-name patterns of the freedesktop MIME database (mime/globs2, or the older
// mime/globs), by which a file name gets its MIME type, and the type hierarchy
// (mime/subclasses), by which a type without an application of its own borrows its parent's.
#pragma once

#include <string>
#include <string_view>
#include <utility>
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

  // The type followed by its ancestors, nearest first (text/x-csrc, text/plain); every
  // text type is a kind of text/plain.
  std::vector<std::string> TypeAndAncestors(const std::string& type) const;

 private:
  struct Glob {
    int weight;
    std::string type;
    std::string pattern;
    bool caseSensitive;
  };

  void AddGlobs2(std::string_view text);
  void AddGlobs(std::string_view text);
  void AddSubclasses(std::string_view text);

  std::vector<Glob> globs_;
  std::vector<std::pair<std::string, std::string>> parents_;  // type, one of its parents
};

}  // namespace w16
