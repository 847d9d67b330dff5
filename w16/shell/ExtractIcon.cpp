// ExtractIcon: the icons of a file as new icon handles.
#include <w16/shell.h>

#include <algorithm>
#include <string>

#include "gdi/Icons.h"
#include "kernel/DosPath.h"
#include "kernel/ProgramName.h"
#include "kernel/ProgramSearch.h"
#include "shell/IconFile.h"
#include "shell/IconLibrary.h"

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

}  // namespace

HICON WINAPI ExtractIcon(HINSTANCE, LPCSTR file, UINT index) {
  if (file == nullptr || *file == '\0') return 0;
  std::vector<w16::ArgbImage> fileIcons;
  const bool library = w16::NamesIconLibrary(file);
  if (!library) fileIcons = w16::IconsOfFile(UnixIconFile(file));
  const std::vector<w16::ArgbImage>& icons = library ? w16::IconLibraryIcons() : fileIcons;
  if (index == kCountIndex) return HICON(std::min<std::size_t>(icons.size(), kCountIndex - 1));
  if (index >= icons.size()) return 0;
  return w16::CreateIconFromArgb(icons[index].pixels.data());
}
