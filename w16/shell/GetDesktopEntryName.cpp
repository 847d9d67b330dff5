// GetDesktopEntryName: a desktop entry's name for people, as a dropped entry's description.
#include <w16/shell.h>

#include <algorithm>
#include <string>

#include "kernel/DesktopEntry.h"
#include "kernel/DosPath.h"
#include "kernel/ProgramFile.h"

UINT WINAPI GetDesktopEntryName(LPCSTR file, LPSTR name, UINT size) {
  if (name != nullptr && size > 0) name[0] = '\0';
  if (file == nullptr) return 0;
  const std::string path = w16::UnixPathFromDos(file);
  if (!w16::IsDesktopEntryName(path)) return 0;
  const auto entry = w16::ReadDesktopEntry(path);
  if (!entry) return 0;
  if (name != nullptr && size > 0) {
    const std::size_t length = std::min<std::size_t>(entry->name.size(), size - 1);
    std::copy_n(entry->name.begin(), length, name);
    name[length] = '\0';
  }
  return UINT(std::min<std::size_t>(entry->name.size(), 0xFFFF));
}
