// Writes a surface as a PNG file: screenshots of windows and of the screen.
#pragma once

#include <string>

#include "gdi/Surface.h"

namespace w16 {

// RGBA, 8 bits per channel; false when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path);

}  // namespace w16
