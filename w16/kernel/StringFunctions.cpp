// KERNEL's string functions.
#include <w16/kernel/strings.h>

#include "kernel/Utf8.h"

LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int count) {
  if (destination && count > 0) w16::CopyCut(destination, std::size_t(count), source ? source : "");
  return destination;
}
