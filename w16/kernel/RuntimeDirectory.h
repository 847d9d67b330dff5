// The private directory where this user's programs meet: their instance locks and sockets.
#pragma once

#include <string>

namespace w16 {

// $XDG_RUNTIME_DIR/w16, or, when there is no usable runtime directory, w16-<host> in the
// user's cache directory ($XDG_CACHE_HOME or ~/.cache: in the home, where no other user
// can take the name first; the host name keeps apart the machines that share a home);
// created with mode 0700 and checked to be a real directory (no symbolic link) of this
// user that nobody else may enter. Empty, with the reason in *error, when neither is.
std::string PrivateRuntimeDirectory(std::string* error);

}  // namespace w16
