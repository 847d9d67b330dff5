// The platform's own library of program icons, standing in for PROGMAN.EXE.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "shell/ArgbImage.h"

namespace w16 {

// True for "PROGMAN.EXE" without a directory, or in the Windows directory, in any case.
bool NamesIconLibrary(std::string_view file);

// The icons, in their fixed order: 0 document, 1 folder, 2 DOS prompt, 3 terminal, 4 gear,
// 5 question mark, 6 generic program.
const std::vector<ArgbImage>& IconLibraryIcons();

}  // namespace w16
