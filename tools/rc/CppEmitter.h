// Writes the C++ source of a function that registers a script's resources: XPM pictures as
// their text, dialogs as their binary templates. Whoever owns the resources calls it before
// their first use.
#pragma once

#include <string>

#include "ResourceScript.h"

namespace rc {

class CppEmitter {
 public:
  struct Options {
    std::string scriptName;  // named in the file's opening comment
    std::string function;    // the registration function, possibly namespace-qualified
    // The platform's own resources (w16's stock images and dialogs), which the program's
    // resources of the same name do not replace, rather than the program's.
    bool system = false;
  };
  static std::string Emit(const ResourceScript& script, const Options& options);
};

}  // namespace rc
