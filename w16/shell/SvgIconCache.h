// The SVG icons drawn so far, by file: a file is drawn once while it stays as it was (the
// same device, inode, size and time stamp), however often its icon is asked for. Drawing
// parses the whole document; the library that parses it keeps some of every document it
// reads until the process ends.
#pragma once

#include <optional>
#include <string>

#include "shell/ArgbImage.h"

namespace w16 {

class SvgIconCache {
 public:
  // The icon of the SVG file at this Unix path, drawn at size x size pixels.
  static std::optional<ArgbImage> Icon(const std::string& path, int size);
};

}  // namespace w16
