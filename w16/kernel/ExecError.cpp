#include "kernel/ExecError.h"

#include <cerrno>

namespace w16 {

UINT ExecErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return kExecFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return kExecPathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY:
    case EISDIR:
      return kExecAccessDenied;
    case ENOMEM:
    case E2BIG:
      return kExecNotEnoughMemory;
    case ENOEXEC:
    case ELIBBAD:
    case EINVAL:
      return kExecInvalidProgram;
    default:
      return kExecNoResources;
  }
}

}  // namespace w16
