// Whether the platform runs a file directly, as a program, whatever its name.
#pragma once

#include <w16/windows.h>

// TRUE for a regular file with execute permission, named by a DOS path.
BOOL IsExecutableFile(LPCSTR dosPath);
