// GetDesktopEntryName: a desktop entry's name for people, as a dropped entry's description.
#include <w16/shell.h>

#include <algorithm>
#include <string>

#include "kernel/DesktopEntry.h"
#include "kernel/DosPath.h"
#include "kernel/ProgramFile.h"
#include "kernel/Utf8.h"

UINT WINAPI GetDesktopEntryName(LPCSTR file, LPSTR name, UINT size) {
  if (name != nullptr && size > 0) name[0] = '\0';
  if (file == nullptr) return 0;
  const std::string path = w16::UnixPathFromDos(file);
  if (!w16::IsDesktopEntryName(path)) return 0;
  const auto entry = w16::ReadDesktopEntry(path);
  if (!entry) return 0;
  // The name in the user's language where the entry has one, as the desktop's menu shows it.
  const std::string& text = entry->localName.empty() ? entry->name : entry->localName;
  if (name != nullptr) w16::CopyCut(name, size, text);
  return UINT(std::min<std::size_t>(text.size(), 0xFFFF));
}
