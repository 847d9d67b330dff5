#include "kernel/ProgramFile.h"

#include <w16/kernel.h>

#include <sys/stat.h>
#include <unistd.h>

#include "kernel/DosPath.h"

namespace w16 {

bool IsProgramFile(const std::string& unixPath) {
  struct stat info {};
  return !unixPath.empty() && stat(unixPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(unixPath.c_str(), X_OK) == 0;
}

}  // namespace w16

BOOL IsProgramFile(LPCSTR path) {
  return path != nullptr && w16::IsProgramFile(w16::UnixPathFromDos(path));
}
