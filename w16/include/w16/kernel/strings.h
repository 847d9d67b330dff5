// KERNEL's string functions that the program uses.
#pragma once

#include <w16/types.h>

// Copies at most count - 1 bytes of source and a terminating null into destination, cut on
// a character boundary (w16's text is UTF-8: never half a character); answers destination.
// A count of 0 copies nothing.
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int count);
