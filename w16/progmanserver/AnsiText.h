// The desktop's text (UTF-8) as the program's text (Windows-1252).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

// The text in Windows-1252. A character that Windows-1252 lacks, or a byte that is no
// UTF-8, becomes the replacement; without one such text gives nothing.
std::optional<std::string> AnsiOfUtf8(std::string_view text,
                                      std::optional<char> replacement = std::nullopt);

}  // namespace w16
