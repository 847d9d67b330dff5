#include "display/DisplayScale.h"

#include <w16/kernel.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace w16 {
namespace {

constexpr int kMaxScale = 3;

int Clamped(long scale) {
  return int(std::clamp<long>(scale, 1, kMaxScale));
}

}  // namespace

int ChooseScale(std::optional<double> xftDpi, const char* gdkScale, int configured) {
  if (configured > 0) return Clamped(configured);
  if (gdkScale && *gdkScale) {
    char* end = nullptr;
    const long scale = std::strtol(gdkScale, &end, 10);
    if (*end == '\0' && scale > 0) return Clamped(scale);
  }
  if (!xftDpi) return 1;
  if (*xftDpi >= 240) return 3;
  if (*xftDpi >= 144) return 2;
  return 1;
}

int ConfiguredScale() {
  return int(GetPrivateProfileInt("Display", "Scale", 0, "W16.INI"));
}

std::optional<double> XftDpiOf(const char* resources) {
  if (!resources) return std::nullopt;
  static constexpr char kName[] = "Xft.dpi:";
  for (const char* line = resources; *line;) {
    const char* end = std::strchr(line, '\n');
    if (std::strncmp(line, kName, sizeof kName - 1) == 0) {
      char* parsed = nullptr;
      const double dpi = std::strtod(line + sizeof kName - 1, &parsed);
      if (parsed != line + sizeof kName - 1 && dpi > 0) return dpi;
    }
    if (!end) break;
    line = end + 1;
  }
  return std::nullopt;
}

}  // namespace w16
