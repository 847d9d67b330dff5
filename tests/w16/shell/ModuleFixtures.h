// Small Windows program files made in the tests: PE (32- and 64-bit) and NE files whose
// resources are icon groups, each group a list of images as in an icon file.
#pragma once

#include <cstdint>
#include <vector>

#include "IconFixtures.h"

namespace shell_test {

using IconGroupImages = std::vector<IcoImage>;

// The RT_ICON and RT_GROUP_ICON resources of the groups: the images get the ids 1, 2, ... in
// order; the groups get the ids in groupIds (1, 2, ... when empty), in the given order, and
// id 0 makes a group named by a string instead.
struct ModuleResources {
  std::vector<IconGroupImages> groups;
  std::vector<uint16_t> groupIds;
};

enum class PeKind { kPe32, kPe32Plus };

std::vector<uint8_t> PeBytes(const ModuleResources& resources, PeKind kind = PeKind::kPe32);
std::vector<uint8_t> NeBytes(const ModuleResources& resources);

}  // namespace shell_test
