// The local paths named by a dropped text/uri-list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

// The local files of a uri-list: one URI a line, lines starting with '#' ignored,
// "file:///path" and "file://localhost/path" with %XX escapes decoded. Other schemes, other
// hosts, bad escapes and paths that hold or decode to a NUL are left out.
std::vector<std::string> LocalPathsOfUriList(std::string_view text);

}  // namespace w16
