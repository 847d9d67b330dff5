// The icons of a Windows program or library: each icon is a group resource (RT_GROUP_ICON)
// listing its images in several sizes and colour depths, each image an RT_ICON resource
// named by id.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "shell/ArgbImage.h"

namespace w16 {

// Spans into the file's bytes. Groups are only read when one is decoded, so a hostile file
// costs no more than the icon asked for.
struct IconResources {
  std::vector<std::span<const uint8_t>> groups;        // in resource order
  std::map<uint16_t, std::span<const uint8_t>> icons;  // by id
};

// The best picture of group index for an icon of size pixels (as DecodeIco chooses among
// the images that the file holds), fitted to that size as FittedImage does; nothing when no
// image decodes.
std::optional<ArgbImage> DecodeIconGroup(const IconResources& resources, std::size_t index,
                                         int size = kIconSize);

}  // namespace w16
