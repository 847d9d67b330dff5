// ExtractIcon: the icons of a file as new icon handles.
#include <w16/shell.h>

#include <algorithm>

#include "gdi/Icons.h"
#include "kernel/DosPath.h"
#include "kernel/ProgramName.h"
#include "kernel/ProgramSearch.h"
#include "shell/IconLibrary.h"
#include "shell/ModuleIconCache.h"

namespace {

constexpr UINT kCountIndex = 0xFFFF;  // -1 as a 16-bit index

// A bare name is looked for where WinExec finds a program (the Windows directory, then
// $PATH, with or without a DOS program extension); anything else is a path.
std::string UnixIconFile(LPCSTR file) {
  if (!w16::HasDirectoryPart(file)) {
    if (auto program = w16::FindProgram(file)) return *program;
  }
  return w16::UnixPathFromDos(file);
}

HICON CountAnswer(std::size_t count) {
  return HICON(std::min<std::size_t>(count, kCountIndex - 1));
}

}  // namespace

HICON WINAPI ExtractIcon(HINSTANCE, LPCSTR file, UINT index) {
  if (file == nullptr || *file == '\0') return 0;
  if (w16::NamesIconLibrary(file)) {
    const std::vector<w16::ArgbImage>& icons = w16::IconLibraryIcons();
    if (index == kCountIndex) return CountAnswer(icons.size());
    if (index >= icons.size()) return 0;
    return w16::CreateIconFromArgb(icons[index].pixels.data());
  }
  const auto icons = w16::ModuleIconCache::IconsOf(UnixIconFile(file));
  if (index == kCountIndex) return CountAnswer(icons->Count());
  const auto icon = icons->Icon(index);
  return icon ? w16::CreateIconFromArgb(icon->pixels.data()) : 0;
}
