#include "shell/IconLibrary.h"

#include <strings.h>

#include <filesystem>
#include <span>
#include <system_error>

#include "gdi/Xpm.h"
#include "kernel/DosPath.h"

namespace w16 {

namespace {

#include "shell/icons/document.xpm"
#include "shell/icons/dos_prompt.xpm"
#include "shell/icons/folder.xpm"
#include "shell/icons/gear.xpm"
#include "shell/icons/program.xpm"
#include "shell/icons/question.xpm"
#include "shell/icons/terminal.xpm"

constexpr std::string_view kLibraryName = "PROGMAN.EXE";

bool SameDirectory(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.lexically_normal() == b.lexically_normal()) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

bool NamesIconLibrary(std::string_view file) {
  const std::size_t slash = file.find_last_of("\\/:");
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  if (name.size() != kLibraryName.size() ||
      strncasecmp(name.data(), kLibraryName.data(), name.size()) != 0) {
    return false;
  }
  if (slash == std::string_view::npos) return true;
  const std::filesystem::path unixPath = UnixPathFromDos(file);
  return SameDirectory(unixPath.parent_path(), WindowsDirectory());
}

const std::vector<ArgbImage>& IconLibraryIcons() {
  static const std::vector<ArgbImage> icons = [] {
    std::vector<ArgbImage> decoded;
    using Lines = std::span<const char* const>;
    for (Lines xpm :
         {Lines(document_xpm), Lines(folder_xpm), Lines(dos_prompt_xpm), Lines(terminal_xpm),
          Lines(gear_xpm), Lines(question_xpm), Lines(program_xpm)}) {
      XpmImage image =
          ParseXpmStrings(std::vector<std::string_view>(xpm.begin(), xpm.end())).value();
      decoded.push_back(ArgbImage{image.width, image.height, std::move(image.pixels)});
    }
    return decoded;
  }();
  return icons;
}

}  // namespace w16
