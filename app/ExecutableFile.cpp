#include "app/ExecutableFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "kernel/DosPath.h"

BOOL IsExecutableFile(LPCSTR dosPath) {
  const std::string path = w16::UnixPathFromDos(dosPath);
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}
