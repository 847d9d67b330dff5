// _chdrive, _chdir, _getdrive and _getcwd of the 16-bit C run time, on the DOS view of
// the file system.
#include <w16/kernel/crt.h>

#include "kernel/WorkingDirectory.h"

#include <cstring>
#include <string>

int _chdrive(int drive) {
  if (drive < 1 || drive > 26) return -1;
  return w16::WorkingDirectory::Instance().ChangeDrive(char('A' + drive - 1)) ? 0 : -1;
}

int _chdir(LPCSTR path) {
  if (path == nullptr) return -1;
  return w16::WorkingDirectory::Instance().ChangeDirectory(path) ? 0 : -1;
}

int _getdrive() {
  return w16::WorkingDirectory::Instance().Current().drive - 'A' + 1;
}

LPSTR _getcwd(LPSTR buffer, int maxlen) {
  const std::string current = w16::DosText(w16::WorkingDirectory::Instance().Current());
  if (buffer == nullptr || maxlen <= 0 || current.size() >= size_t(maxlen)) return nullptr;
  std::memcpy(buffer, current.c_str(), current.size() + 1);
  return buffer;
}
