// _splitpath of the 16-bit C run time.
#include <w16/kernel/crt.h>

#include <string_view>

#include "kernel/Utf8.h"

namespace {

// Copies a part of the path cut to its buffer on a character boundary; a NULL buffer takes
// nothing.
void CopyPart(std::string_view part, LPSTR buffer, size_t size) {
  if (buffer != nullptr) w16::CopyCut(buffer, size, part);
}

}  // namespace

void _splitpath(LPCSTR path, LPSTR drive, LPSTR dir, LPSTR fname, LPSTR ext) {
  std::string_view rest = path ? path : "";
  std::string_view drivePart;
  if (rest.size() >= 2 && rest[1] == ':') {
    drivePart = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  const size_t lastSeparator = rest.find_last_of("\\/");
  const size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
  const std::string_view dirPart = rest.substr(0, nameStart);
  const std::string_view name = rest.substr(nameStart);
  const size_t dot = name.rfind('.');
  const std::string_view extPart = dot == std::string_view::npos ? "" : name.substr(dot);

  CopyPart(drivePart, drive, _MAX_DRIVE);
  CopyPart(dirPart, dir, _MAX_DIR);
  CopyPart(name.substr(0, dot), fname, _MAX_FNAME);
  CopyPart(extPart, ext, _MAX_EXT);
}
