// The icons that a Linux file holds, as 32 x 32 pictures.
//
// An icon file, a PNG or an XPM picture is one icon. A desktop entry has the icon its Icon
// key names (a file, or a name in the icon theme). An executable has the icon of the
// desktop entry whose Exec runs it. Windows programs and libraries (MZ files) hold none
// yet: their icon resources are not read. Anything else holds none.
#pragma once

#include <string>
#include <vector>

#include "shell/ArgbImage.h"

namespace w16 {

std::vector<ArgbImage> IconsOfFile(const std::string& unixPath);

}  // namespace w16
