// Which instances asked for the 3-D look, for the windows that draw it: message boxes and
// the dialog manager ask when they make a window.
#pragma once

#include <w16/types.h>

#include <map>

namespace w16 {

class Ctl3dRegistry {
 public:
  static Ctl3dRegistry& Instance();

  bool Register(HINSTANCE instance);
  bool AutoSubclass(HINSTANCE instance);
  bool Unregister(HINSTANCE instance);

  // Whether windows of the instance take the 3-D look. A window made without an instance
  // (0) belongs to the program as a whole, which has the look when any instance has it.
  bool UsesLook(HINSTANCE instance) const;

 private:
  struct Entry {
    int registrations = 0;
    bool autoSubclassed = false;
  };

  std::map<HINSTANCE, Entry> entries_;  // registered instances only
};

}  // namespace w16
