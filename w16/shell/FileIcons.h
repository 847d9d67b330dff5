// The icons that a Linux file holds, as 32 x 32 pictures.
//
// An icon file, a PNG or an XPM picture is one icon. A desktop entry has the icon its Icon
// key names (a file, or a name in the icon theme). An executable has the icon of the
// desktop entry whose Exec runs it. A Windows program or library (PE or NE) has the icons
// of its icon group resources, which are decoded only when asked for: a library may hold
// hundreds. Anything else holds none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/ArgbImage.h"
#include "shell/IconGroup.h"

namespace w16 {

class FileIcons {
 public:
  // The most icons one file shows: beyond it a library's further icons do not count, so
  // that no file, however many icons it claims, costs more than these to list.
  static constexpr std::size_t kMostIcons = 1000;

  explicit FileIcons(const std::string& unixPath);
  FileIcons(const FileIcons&) = delete;  // the module's icons point into moduleBytes_
  FileIcons& operator=(const FileIcons&) = delete;

  // True for a Windows program or library with icons.
  bool IsModule() const { return !moduleIcons_.groups.empty(); }
  std::size_t Count() const;
  // The icon of that index; nothing past the end or when it does not decode.
  std::optional<ArgbImage> Icon(std::size_t index) const;

 private:
  // Keeps only the icon resources of the file, so a large library is not held whole.
  void KeepOnlyIconBytes();

  std::vector<uint8_t> moduleBytes_;  // the icon resources' bytes, one after another
  IconResources moduleIcons_;
  std::vector<ArgbImage> pictures_;
};

}  // namespace w16
