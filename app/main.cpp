// Starts the program as Windows would: its instance, no previous instance, an empty
// command line, shown normally.
#include <cstdio>

#include "app/WinMain.h"
#include "display/DisplayBackend.h"

namespace {

// The one instance handle of this process; any non-zero value names it.
constexpr HINSTANCE kInstance = 1;

}  // namespace

int main() {
  if (!w16::Display()) {
    std::fprintf(stderr, "pelmora: %s\n", w16::DisplayError().c_str());
    return 1;
  }
  return WinMain(kInstance, 0, "", SW_SHOWNORMAL);
}
