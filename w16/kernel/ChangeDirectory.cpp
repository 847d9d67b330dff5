// _chdrive and _chdir of the 16-bit C run time, on the DOS view of the file system.
#include <w16/kernel/crt.h>

#include "kernel/WorkingDirectory.h"

int _chdrive(int drive) {
  if (drive < 1 || drive > 26) return -1;
  return w16::WorkingDirectory::Instance().ChangeDrive(char('A' + drive - 1)) ? 0 : -1;
}

int _chdir(LPCSTR path) {
  if (path == nullptr) return -1;
  return w16::WorkingDirectory::Instance().ChangeDirectory(path) ? 0 : -1;
}
