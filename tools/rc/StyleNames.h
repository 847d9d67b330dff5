// The names a resource script may use without defining them: window, dialog and control
// styles (WS_, DS_, ES_, SS_, BS_, LBS_, CBS_, SBS_) and the dialog command ids (IDOK ...),
// with the values of the platform's public headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

class StyleNames {
 public:
  static std::optional<uint32_t> Value(std::string_view name);
};

}  // namespace rc
