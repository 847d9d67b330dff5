// Writes the C++ source that registers a script's resources while the program starts: XPM
// pictures as their text, dialogs as their binary templates.
#pragma once

#include <string>

#include "ResourceScript.h"

namespace rc {

class CppEmitter {
 public:
  // scriptName names the script in the file's opening comment.
  static std::string Emit(const ResourceScript& script, const std::string& scriptName);
};

}  // namespace rc
