#include "commdlg/ProgramFilter.h"

#include <strings.h>

namespace w16 {

bool MeansProgramFiles(const std::vector<std::string>& masks) {
  if (masks.empty()) return false;
  for (const std::string& mask : masks) {
    bool known = false;
    for (const char* program : {"*.exe", "*.com", "*.bat", "*.pif"}) {
      known = known || strcasecmp(mask.c_str(), program) == 0;
    }
    if (!known) return false;
  }
  return true;
}

}  // namespace w16
