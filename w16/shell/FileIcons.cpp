#include "shell/FileIcons.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "gdi/Xpm.h"
#include "kernel/DesktopEntry.h"
#include "kernel/FileBytes.h"
#include "kernel/ProgramFile.h"
#include "shell/Applications.h"
#include "shell/IcoDecoder.h"
#include "shell/IconTheme.h"
#include "shell/NeIconReader.h"
#include "shell/PeIconReader.h"
#include "shell/PngDecoder.h"
#include "shell/SvgIconCache.h"
#include "shell/SvgRenderer.h"

namespace w16 {

namespace {

constexpr std::size_t kMaxIconFileBytes = 4 * 1024 * 1024;
// Windows libraries full of icons run to tens of megabytes.
constexpr std::size_t kMaxModuleBytes = 64 * 1024 * 1024;
constexpr std::size_t kHeadBytes = 16;

bool StartsWith(const std::vector<uint8_t>& bytes, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  return bytes.size() >= n && std::memcmp(bytes.data(), prefix, n) == 0;
}

// XPM files begin with their magic comment.
bool LooksLikeXpm(const std::vector<uint8_t>& bytes) {
  return StartsWith(bytes, "/* XPM */");
}

std::optional<ArgbImage> DecodeXpm(const std::vector<uint8_t>& bytes) {
  auto xpm = ParseXpm(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!xpm) return std::nullopt;
  return ArgbImage{xpm->width, xpm->height, std::move(xpm->pixels)};
}

bool HasExtension(const std::string& path, std::string_view extension) {
  return path.size() > extension.size() &&
         strcasecmp(path.c_str() + path.size() - extension.size(), extension.data()) == 0;
}

// A picture file (icon file, PNG, XPM or SVG) drawn or scaled to the icon size; nothing for any
// other file.
std::optional<ArgbImage> DecodePictureFile(const std::string& path) {
  const auto bytes = ReadFileBytes(path, kMaxIconFileBytes);
  if (!bytes) return std::nullopt;
  std::optional<ArgbImage> image;
  if (LooksLikeIco(*bytes)) {
    image = DecodeIco(*bytes);
  } else if (LooksLikePng(*bytes)) {
    image = DecodePng(*bytes);
  } else if (LooksLikeXpm(*bytes)) {
    image = DecodeXpm(*bytes);
  } else if (LooksLikeSvg(*bytes)) {
    return SvgIconCache::Icon(path, kIconSize);
  }
  if (!image) return std::nullopt;
  return ScaleArgbImage(*image, kIconSize, kIconSize);
}

// The picture an Icon key names: an absolute file, or the best decodable theme icon.
std::optional<ArgbImage> DecodeNamedIcon(const std::string& icon) {
  if (icon.empty()) return std::nullopt;
  if (icon.front() == '/') return DecodePictureFile(icon);
  for (const std::string& file : IconTheme::FromEnvironment().Candidates(icon)) {
    if (auto image = DecodePictureFile(file)) return image;
  }
  return std::nullopt;
}

std::vector<ArgbImage> AsList(std::optional<ArgbImage> image) {
  std::vector<ArgbImage> icons;
  if (image) icons.push_back(std::move(*image));
  return icons;
}

// The pictures of any file but a Windows program or library.
std::vector<ArgbImage> PicturesOfFile(const std::string& unixPath,
                                      const std::vector<uint8_t>& head) {
  if (HasExtension(unixPath, ".desktop")) {
    const auto entry = ReadDesktopEntry(unixPath);
    return AsList(entry ? DecodeNamedIcon(entry->icon) : std::nullopt);
  }
  if (LooksLikeIco(head) || LooksLikePng(head) || LooksLikeXpm(head) ||
      HasExtension(unixPath, ".svg")) {
    return AsList(DecodePictureFile(unixPath));
  }
  if (IsProgramFile(unixPath)) {
    const auto applications = Applications::Current();
    const DesktopEntry* entry = applications->EntryRunning(unixPath);
    return AsList(entry ? DecodeNamedIcon(entry->icon) : std::nullopt);
  }
  return {};
}

}  // namespace

FileIcons::FileIcons(const std::string& unixPath) {
  if (!IsRegularFile(unixPath)) return;
  const std::vector<uint8_t> head = ReadFileHead(unixPath, kHeadBytes);
  if (!StartsWith(head, "MZ")) {
    pictures_ = PicturesOfFile(unixPath, head);
    return;
  }
  const auto bytes = ReadFileBytes(unixPath, kMaxModuleBytes);
  if (!bytes) return;
  if (LooksLikePe(*bytes)) {
    moduleIcons_ = ReadPeIcons(*bytes);
  } else if (LooksLikeNe(*bytes)) {
    moduleIcons_ = ReadNeIcons(*bytes);
  }
  KeepOnlyIconBytes();
}

void FileIcons::KeepOnlyIconBytes() {
  if (moduleIcons_.groups.size() > kMostIcons) moduleIcons_.groups.resize(kMostIcons);
  std::size_t total = 0;
  for (const auto& group : moduleIcons_.groups) total += group.size();
  for (const auto& [id, icon] : moduleIcons_.icons) total += icon.size();
  moduleBytes_.reserve(total);  // no reallocation below: the spans stay valid
  const auto keep = [&](std::span<const uint8_t> piece) {
    const std::size_t at = moduleBytes_.size();
    moduleBytes_.insert(moduleBytes_.end(), piece.begin(), piece.end());
    return std::span<const uint8_t>(moduleBytes_.data() + at, piece.size());
  };
  for (auto& group : moduleIcons_.groups) group = keep(group);
  for (auto& [id, icon] : moduleIcons_.icons) icon = keep(icon);
}

std::size_t FileIcons::Count() const {
  return std::min(moduleIcons_.groups.empty() ? pictures_.size() : moduleIcons_.groups.size(),
                  kMostIcons);
}

std::optional<ArgbImage> FileIcons::Icon(std::size_t index) const {
  if (index >= kMostIcons) return std::nullopt;
  if (index < moduleIcons_.groups.size()) return DecodeIconGroup(moduleIcons_, index);
  if (index < pictures_.size()) return pictures_[index];
  return std::nullopt;
}

}  // namespace w16
