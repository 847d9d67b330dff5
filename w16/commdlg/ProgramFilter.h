// The file types that mean "programs": a filter of DOS program extensions lists the files
// that Linux runs as well, whatever their names.
#pragma once

#include <string>
#include <vector>

namespace w16 {

// True when every mask is "*." and a DOS program extension (EXE, COM, BAT, PIF, any case):
// the filter asks for programs rather than for names.
bool MeansProgramFiles(const std::vector<std::string>& masks);

}  // namespace w16
