#include "shell/PeIconReader.h"

#include <optional>

#include "shell/ModuleBytes.h"

namespace w16 {

namespace {

constexpr uint64_t kNewHeaderPointer = 0x3C;
constexpr uint64_t kFileHeaderSize = 20;
constexpr uint64_t kSectionHeaderSize = 40;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint32_t kResourceDirectoryIndex = 2;
constexpr uint64_t kDirectoryHeaderSize = 16;
constexpr uint64_t kDirectoryEntrySize = 8;
constexpr uint64_t kDataEntrySize = 16;
constexpr uint32_t kHighBit = 0x80000000u;
constexpr uint32_t kIconType = 3;        // RT_ICON
constexpr uint32_t kGroupIconType = 14;  // RT_GROUP_ICON

std::optional<uint64_t> PeHeaderAt(const ModuleBytes& file) {
  if (file.U16(0) != 0x5A4D) return std::nullopt;  // "MZ"
  const auto at = file.U32(kNewHeaderPointer);
  if (!at || file.U32(*at) != 0x00004550u) return std::nullopt;  // "PE\0\0"
  return *at;
}

struct Section {
  uint32_t virtualAddress;
  uint32_t rawSize;
  uint32_t rawOffset;
};

// The parts of the headers the resources need: where sections lie, and the resource RVA.
class PeImage {
 public:
  explicit PeImage(std::span<const uint8_t> bytes) : file_(bytes) {}

  std::optional<uint32_t> ReadHeaders() {
    const auto pe = PeHeaderAt(file_);
    if (!pe) return std::nullopt;
    const uint64_t fileHeader = *pe + 4;
    const auto sectionCount = file_.U16(fileHeader + 2);
    const auto optionalSize = file_.U16(fileHeader + 16);
    if (!sectionCount || !optionalSize) return std::nullopt;
    const uint64_t optional = fileHeader + kFileHeaderSize;
    const auto magic = file_.U16(optional);
    uint64_t countAt = 0;
    if (magic == kPe32Magic) {
      countAt = optional + 92;
    } else if (magic == kPe32PlusMagic) {
      countAt = optional + 108;
    } else {
      return std::nullopt;
    }
    const auto directoryCount = file_.U32(countAt);
    const uint64_t resourceEntry = countAt + 4 + 8 * kResourceDirectoryIndex;
    if (!directoryCount || *directoryCount <= kResourceDirectoryIndex ||
        resourceEntry + 8 > optional + *optionalSize) {
      return std::nullopt;
    }
    const auto resourceRva = file_.U32(resourceEntry);
    if (!resourceRva || *resourceRva == 0) return std::nullopt;
    const uint64_t sections = optional + *optionalSize;
    for (uint64_t i = 0; i < *sectionCount; ++i) {
      const uint64_t at = sections + i * kSectionHeaderSize;
      const auto va = file_.U32(at + 12), rawSize = file_.U32(at + 16),
                 rawOffset = file_.U32(at + 20);
      if (!va || !rawSize || !rawOffset) break;
      sections_.push_back({*va, *rawSize, *rawOffset});
    }
    return resourceRva;
  }

  // The file offset of an address in the loaded image, when it lies in a section's data.
  std::optional<uint64_t> OffsetOf(uint32_t rva) const {
    for (const Section& section : sections_) {
      if (rva >= section.virtualAddress && rva - section.virtualAddress < section.rawSize) {
        return uint64_t(section.rawOffset) + (rva - section.virtualAddress);
      }
    }
    return std::nullopt;
  }

  const ModuleBytes& file() const { return file_; }

 private:
  ModuleBytes file_;
  std::vector<Section> sections_;
};

struct DirectoryEntry {
  uint32_t id;      // the numeric id, or kHighBit for a named entry
  uint32_t target;  // offset from the resource directory's start; kHighBit set: a directory
};

// The resource tree: directories of types, of names, of languages, then data entries.
class ResourceTree {
 public:
  ResourceTree(const PeImage& image, uint64_t base) : image_(image), base_(base) {}

  std::optional<DirectoryEntry> FirstEntry(uint32_t directory) const {
    const ModuleBytes& file = image_.file();
    const uint64_t at = base_ + directory;
    const auto named = file.U16(at + 12), numbered = file.U16(at + 14);
    if (!named || !numbered || *named + *numbered == 0) return std::nullopt;
    const auto name = file.U32(at + kDirectoryHeaderSize),
               target = file.U32(at + kDirectoryHeaderSize + 4);
    if (!name || !target) return std::nullopt;
    return DirectoryEntry{(*name & kHighBit) ? kHighBit : *name, *target};
  }

  std::vector<DirectoryEntry> Entries(uint32_t directory) const {
    std::vector<DirectoryEntry> entries;
    const ModuleBytes& file = image_.file();
    const uint64_t at = base_ + directory;
    const auto named = file.U16(at + 12), numbered = file.U16(at + 14);
    if (!named || !numbered) return entries;
    const uint64_t count = uint64_t(*named) + *numbered;
    for (uint64_t i = 0; i < count; ++i) {
      const uint64_t entry = at + kDirectoryHeaderSize + i * kDirectoryEntrySize;
      const auto name = file.U32(entry), target = file.U32(entry + 4);
      if (!name || !target) break;
      entries.push_back({(*name & kHighBit) ? kHighBit : *name, *target});
    }
    return entries;
  }

  // The first directory entry with the id, when it is a directory.
  std::optional<uint32_t> SubdirectoryWithId(uint32_t directory, uint32_t id) const {
    for (const DirectoryEntry& entry : Entries(directory)) {
      if (entry.id == id)
        return (entry.target & kHighBit) ? std::optional(entry.target & ~kHighBit) : std::nullopt;
    }
    return std::nullopt;
  }

  // The data of a name entry: its first language's data entry (one level deeper).
  std::span<const uint8_t> Data(const DirectoryEntry& nameEntry) const {
    uint32_t target = nameEntry.target;
    if (target & kHighBit) {
      const auto language = FirstEntry(target & ~kHighBit);
      if (!language || (language->target & kHighBit)) return {};
      target = language->target;
    }
    const ModuleBytes& file = image_.file();
    const uint64_t at = base_ + target;
    if (!file.Fits(at, kDataEntrySize)) return {};
    const auto offset = image_.OffsetOf(*file.U32(at));
    if (!offset) return {};
    return file.Span(*offset, *file.U32(at + 4));
  }

 private:
  const PeImage& image_;
  uint64_t base_;
};

}  // namespace

bool LooksLikePe(std::span<const uint8_t> file) {
  return PeHeaderAt(ModuleBytes(file)).has_value();
}

IconResources ReadPeIcons(std::span<const uint8_t> file) {
  IconResources resources;
  PeImage image(file);
  const auto resourceRva = image.ReadHeaders();
  if (!resourceRva) return resources;
  const auto base = image.OffsetOf(*resourceRva);
  if (!base) return resources;
  const ResourceTree tree(image, *base);
  const auto groupDirectory = tree.SubdirectoryWithId(0, kGroupIconType);
  if (!groupDirectory) return resources;
  for (const DirectoryEntry& entry : tree.Entries(*groupDirectory))
    resources.groups.push_back(tree.Data(entry));
  if (const auto iconDirectory = tree.SubdirectoryWithId(0, kIconType)) {
    for (const DirectoryEntry& entry : tree.Entries(*iconDirectory)) {
      if (entry.id <= 0xFFFF) resources.icons.emplace(uint16_t(entry.id), tree.Data(entry));
    }
  }
  return resources;
}

}  // namespace w16
