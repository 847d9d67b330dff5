// How program names are read: DOS program extensions, path or bare name, case.
#pragma once

#include <string>
#include <string_view>

namespace w16 {

// True when the name has a directory part: a slash, a backslash or a drive colon.
bool HasDirectoryPart(std::string_view name);

// The name without a trailing .EXE, .COM or .BAT (any case); the name itself otherwise.
std::string_view WithoutProgramExtension(std::string_view name);

// The name's last component after '/' or '\'.
std::string_view BaseName(std::string_view name);

// ASCII letters lowered; other bytes kept.
std::string LowerCase(std::string_view text);

}  // namespace w16
