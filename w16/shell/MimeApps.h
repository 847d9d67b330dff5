// Which applications open a MIME type: mimeapps.list files and the mimeinfo.cache of the
// applications directories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class MimeApps {
 public:
  // listFiles: mimeapps.list files, most important first; cacheFiles: mimeinfo.cache files.
  MimeApps(std::vector<std::string> listFiles, std::vector<std::string> cacheFiles);

  // $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications and
  // $XDG_DATA_DIRS/*/applications, in that order; the caches of the applications dirs.
  static MimeApps FromEnvironment();

  // Desktop file ids for the type, best first: [Default Applications] of every list, then
  // [Added Associations] of every list, then the caches, less those that a list's
  // [Removed Associations] takes away.
  std::vector<std::string> ApplicationsFor(std::string_view mimeType) const;

 private:
  std::vector<std::string> listFiles_;
  std::vector<std::string> cacheFiles_;
};

}  // namespace w16
