// The reasons WinExec gives when a program does not start, with their Windows numbers.
#pragma once

#include <w16/types.h>

namespace w16 {

inline constexpr UINT kExecNoResources = 0;  // also: the command line is empty
inline constexpr UINT kExecFileNotFound = 2;
inline constexpr UINT kExecPathNotFound = 3;
inline constexpr UINT kExecAccessDenied = 5;
inline constexpr UINT kExecNotEnoughMemory = 8;
inline constexpr UINT kExecInvalidProgram = 11;

// The reason for an error number of spawning or executing a program.
UINT ExecErrorFromErrno(int error);

}  // namespace w16
