#include "shell/IconGroup.h"

#include "shell/IcoDecoder.h"

namespace w16 {

namespace {

constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::size_t kIcoEntrySize = 16;
constexpr std::size_t kSharedEntryPart = 8;  // width, height, colours, reserved, planes, bits
constexpr std::size_t kIdAt = 12;
constexpr uint16_t kIconType = 1;
// Real icons have a dozen images at most; a hostile group could name one large image
// thousands of times, so the copy made for decoding is bounded.
constexpr std::size_t kMaxImages = 64;
constexpr std::size_t kMaxIcoBytes = 16 * 1024 * 1024;

struct Image {
  std::span<const uint8_t> entry;  // the group's 14-byte directory entry
  std::span<const uint8_t> data;   // the RT_ICON resource: a bitmap with its mask, or a PNG
};

uint16_t U16(std::span<const uint8_t> bytes, std::size_t at) {
  return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, uint16_t(value));
  PutU16(out, uint16_t(value >> 16));
}

// The images of the group that the file holds, within the bounds above.
std::vector<Image> ImagesOf(std::span<const uint8_t> group,
                            const std::map<uint16_t, std::span<const uint8_t>>& icons) {
  std::vector<Image> images;
  if (group.size() < kGroupHeaderSize || U16(group, 2) != kIconType) return images;
  const std::size_t count = U16(group, 4);
  std::size_t bytes = kGroupHeaderSize;
  for (std::size_t i = 0; i < count && images.size() < kMaxImages; ++i) {
    const std::size_t at = kGroupHeaderSize + i * kGroupEntrySize;
    if (at + kGroupEntrySize > group.size()) break;
    const auto entry = group.subspan(at, kGroupEntrySize);
    const auto icon = icons.find(U16(entry, kIdAt));
    if (icon == icons.end() || icon->second.empty()) continue;
    bytes += kIcoEntrySize + icon->second.size();
    if (bytes > kMaxIcoBytes) break;
    images.push_back({entry, icon->second});
  }
  return images;
}

// The images as the icon file they stand for, so that the icon file decoder chooses and decodes.
std::vector<uint8_t> AsIcoFile(const std::vector<Image>& images) {
  std::vector<uint8_t> ico;
  PutU16(ico, 0);
  PutU16(ico, kIconType);
  PutU16(ico, uint16_t(images.size()));
  std::size_t offset = kGroupHeaderSize + kIcoEntrySize * images.size();
  for (const Image& image : images) {
    ico.insert(ico.end(), image.entry.begin(), image.entry.begin() + kSharedEntryPart);
    PutU32(ico, uint32_t(image.data.size()));
    PutU32(ico, uint32_t(offset));
    offset += image.data.size();
  }
  for (const Image& image : images) ico.insert(ico.end(), image.data.begin(), image.data.end());
  return ico;
}

}  // namespace

std::optional<ArgbImage> DecodeIconGroup(const IconResources& resources, std::size_t index,
                                         int size) {
  if (index >= resources.groups.size()) return std::nullopt;
  const std::vector<Image> images = ImagesOf(resources.groups[index], resources.icons);
  if (images.empty()) return std::nullopt;
  const auto image = DecodeIco(AsIcoFile(images), size);
  if (!image) return std::nullopt;
  return FittedImage(*image, size);
}

}  // namespace w16
