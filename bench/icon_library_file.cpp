// Writes a library of icons for the whole-process benchmarks: COUNT icon groups, each one
// 32 x 32 image of a colour of its own, as the change icon dialog's benchmark makes them.
// Usage: icon_library_file PATH COUNT
#include <cstdio>
#include <cstdlib>

#include "w16/shell/ModuleFixtures.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) <= 0) {
    std::fprintf(stderr, "usage: %s PATH COUNT\n", argv[0]);
    return 2;
  }
  shell_test::ModuleResources resources;
  for (int i = 0, count = std::atoi(argv[2]); i < count; ++i) {
    const uint32_t colour = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    resources.groups.push_back({{shell_test::Picture(32, 32, colour, colour), 8}});
  }
  shell_test::WriteBytes(argv[1], shell_test::PeBytes(resources));
  return 0;
}
