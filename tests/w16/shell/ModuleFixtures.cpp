/*
 * Builds small 32-bit, 64-bit and 16-bit Windows modules in memory that carry nothing but icon
 * resources. IconResources turns the pictures into numbered icons and the groups that refer to
 * them; PeBytes and NeBytes then wrap these in their own headers and resource tables. Tables come
 * before the data they point to, so offsets are worked out in advance and the later appends must
 * follow exactly the same order and sizes.
 */
#include "ModuleFixtures.h"

#include <utility>

namespace shell_test {

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}
void Put32(Bytes& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
// Overwrites bytes that must already be there, unlike the Put functions, which append.
void Set16(Bytes& out, std::size_t at, uint32_t value) {
  out[at] = uint8_t(value);
  out[at + 1] = uint8_t(value >> 8);
}
void Set32(Bytes& out, std::size_t at, uint32_t value) {
  Set16(out, at, value & 0xFFFF);
  Set16(out, at + 2, value >> 16);
}

// An id of 0 marks a resource that the writers below enter as named and not numbered.
struct Resource {
  uint16_t id;
  Bytes data;
};

// The images as RT_ICON resources and the groups as RT_GROUP_ICON resources naming them.
std::pair<std::vector<Resource>, std::vector<Resource>> IconResources(
    const ModuleResources& resources) {
  // Icon ids start at 1 and run on through the groups, so two groups of two images use 1, 2 and
  // then 3, 4. A group finds its pictures by these ids alone.
  std::vector<Resource> icons, groups;
  for (std::size_t g = 0; g < resources.groups.size(); ++g) {
    const IconGroupImages& images = resources.groups[g];
    // Same layout as an icon file's directory, except that an entry ends in a 2-byte icon id
    // instead of a 4-byte file offset and so takes 14 bytes.
    Bytes group;
    Put16(group, 0);
    Put16(group, 1);
    Put16(group, uint32_t(images.size()));
    for (const IcoImage& image : images) {
      const uint16_t id = uint16_t(icons.size() + 1);
      icons.push_back({id, image.bitCount == 0 ? PngBytes(image.picture)
                                               : BitmapBytes(image.picture, image.bitCount)});
      group.push_back(uint8_t(image.picture.width >= 256 ? 0 : image.picture.width));
      group.push_back(uint8_t(image.picture.height >= 256 ? 0 : image.picture.height));
      group.push_back(0);
      group.push_back(0);
      Put16(group, 1);
      Put16(group, image.bitCount == 0 ? 32 : image.bitCount);
      Put32(group, uint32_t(icons.back().data.size()));
      Put16(group, id);
    }
    // groupIds may be shorter than groups; a group without an entry gets its position counted from
    // 1.
    const uint16_t groupId =
        g < resources.groupIds.size() ? resources.groupIds[g] : uint16_t(g + 1);
    groups.push_back({groupId, std::move(group)});
  }
  return {std::move(icons), std::move(groups)};
}

Bytes MzHeader() {
  Bytes out(0x40, 0);
  out[0] = 'M';
  out[1] = 'Z';
  // The field at 0x3C gives the position of the new-style header, here right behind these 0x40
  // bytes.
  Set32(out, 0x3C, 0x40);
  return out;
}

// The resource section of a PE file at sectionRva: a type directory, a name directory per
// type, a language directory per resource, the data entries, and the data.
Bytes PeResourceSection(const std::vector<std::pair<uint32_t, std::vector<Resource>>>& types,
                        uint32_t sectionRva) {
  // A directory takes 16 bytes and 8 more per entry. For one icon and one group: the type
  // directory ends at 32, two name directories of 24 bytes reach 80, two language directories
  // reach 128, and two 16-byte data entries reach 160, where the data starts.
  const auto directorySize = [](std::size_t entries) { return 16 + 8 * entries; };
  std::size_t resourceCount = 0;
  for (const auto& [type, list] : types) resourceCount += list.size();
  std::size_t nameDirectories = directorySize(types.size());
  std::size_t languageDirectories = nameDirectories;
  for (const auto& [type, list] : types) languageDirectories += directorySize(list.size());
  std::size_t dataEntries = languageDirectories + directorySize(1) * resourceCount;
  std::size_t data = dataEntries + 16 * resourceCount;

  Bytes out;
  // Twelve zero bytes, then the count of named entries, always 0 here, then the count of the rest.
  auto directory = [&](std::size_t entries) {
    out.resize(out.size() + 12, 0);
    Put16(out, 0);
    Put16(out, uint32_t(entries));
  };
  directory(types.size());
  std::size_t nameAt = nameDirectories;
  for (const auto& [type, list] : types) {
    Put32(out, type);
    // The high bit says that the offset leads to another directory. The language entries further
    // down leave it clear, since they lead to a data entry.
    Put32(out, 0x80000000u | uint32_t(nameAt));
    nameAt += directorySize(list.size());
  }
  std::size_t languageAt = languageDirectories;
  for (const auto& [type, list] : types) {
    directory(list.size());
    for (const Resource& resource : list) {
      Put32(out, resource.id != 0 ? resource.id : 0x80000000u);  // a name: its string at 0
      Put32(out, 0x80000000u | uint32_t(languageAt));
      languageAt += directorySize(1);
    }
  }
  std::size_t entryAt = dataEntries;
  for (std::size_t i = 0; i < resourceCount; ++i) {
    directory(1);
    Put32(out, 0x409);
    Put32(out, uint32_t(entryAt));
    entryAt += 16;
  }
  std::size_t dataAt = data;
  for (const auto& [type, list] : types) {
    for (const Resource& resource : list) {
      // Data entries hold an address in the loaded image, while the directories use offsets within
      // the section: data at 160 in a section at 0x1000 becomes 0x10A0.
      Put32(out, sectionRva + uint32_t(dataAt));
      Put32(out, uint32_t(resource.data.size()));
      Put32(out, 0);
      Put32(out, 0);
      dataAt += resource.data.size();
    }
  }
  // Must run in the same order as the loop that advanced dataAt, or the entries would point at the
  // wrong resource.
  for (const auto& [type, list] : types) {
    for (const Resource& resource : list)
      out.insert(out.end(), resource.data.begin(), resource.data.end());
  }
  return out;
}

}  // namespace

Bytes PeBytes(const ModuleResources& resources, PeKind kind) {
  constexpr uint32_t kSectionRva = 0x1000;
  constexpr uint32_t kSectionOffset = 0x200;
  auto [icons, groups] = IconResources(resources);
  std::vector<std::pair<uint32_t, std::vector<Resource>>> types;
  // Type 3 is RT_ICON and 14 RT_GROUP_ICON, added in the ascending order that the format asks for.
  // A type without resources gets no directory entry.
  if (!icons.empty()) types.push_back({3, std::move(icons)});
  if (!groups.empty()) types.push_back({14, std::move(groups)});
  const Bytes section = PeResourceSection(types, kSectionRva);

  Bytes out = MzHeader();
  const bool plus = kind == PeKind::kPe32Plus;
  // Both sizes include 16 data directories of 8 bytes: 92 + 4 + 128 = 224 and 108 + 4 + 128 = 240.
  const uint32_t optionalSize = plus ? 240 : 224;
  out.insert(out.end(), {'P', 'E', 0, 0});
  Put16(out, plus ? 0x8664 : 0x14C);  // machine
  Put16(out, 1);                      // sections
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put16(out, optionalSize);
  Put16(out, 0x2102);
  const std::size_t optional = out.size();
  out.resize(optional + optionalSize, 0);
  Set16(out, optional, plus ? 0x20B : 0x10B);
  const std::size_t directories = optional + (plus ? 108 : 92);
  Set32(out, directories, 16);
  // Entry 2 of the data directories is the resource table; the 4 skips the count written just
  // before.
  Set32(out, directories + 4 + 2 * 8, kSectionRva);
  Set32(out, directories + 4 + 2 * 8 + 4, uint32_t(section.size()));
  const std::size_t header = out.size();
  out.resize(header + 40, 0);
  for (int i = 0; i < 5; ++i) out[header + i] = uint8_t(".rsrc"[i]);
  // Virtual size, address, size in the file and file offset. They let a reader turn address 0x10A0
  // into file position 0x200 + 0xA0 = 0x2A0.
  Set32(out, header + 8, uint32_t(section.size()));
  Set32(out, header + 12, kSectionRva);
  Set32(out, header + 16, uint32_t(section.size()));
  Set32(out, header + 20, kSectionOffset);
  // The headers end at 0x170 at most, in the 64-bit form, so this pads. Headers grown beyond 0x200
  // would be cut off here.
  out.resize(kSectionOffset, 0);
  out.insert(out.end(), section.begin(), section.end());
  return out;
}

Bytes NeBytes(const ModuleResources& resources) {
  constexpr uint32_t kShift = 4;
  constexpr uint32_t kTable = 0x80;
  auto [icons, groups] = IconResources(resources);
  // Points into icons and groups, which must stay in place until the data has been appended at the
  // end.
  std::vector<std::pair<uint16_t, std::vector<Resource>*>> types;
  // The high bit marks a numeric type, as it does for the resource ids below.
  if (!icons.empty()) types.push_back({0x8003, &icons});
  if (!groups.empty()) types.push_back({0x800E, &groups});
  // Two bytes for the shift and two for the end mark, then 8 per type and 12 per resource: one
  // icon and one group take 4 + 20 + 20 = 44.
  std::size_t tableSize = 2 + 2;
  for (const auto& [type, list] : types) tableSize += 8 + 12 * list->size();

  Bytes out = MzHeader();
  out.resize(kTable, 0);
  out[0x40] = 'N';
  out[0x41] = 'E';
  // Both offsets count from the NE header at 0x40, not from the start of the file. The second
  // marks where the resource table ends.
  Set16(out, 0x40 + 0x24, kTable - 0x40);
  Set16(out, 0x40 + 0x26, uint32_t(kTable - 0x40 + tableSize));
  Put16(out, kShift);
  // Rounds up to a 16-byte boundary: with a 44-byte table, 128 + 44 = 172 becomes 176.
  uint32_t dataAt = (kTable + uint32_t(tableSize) + 15) / 16 * 16;
  for (const auto& [type, list] : types) {
    Put16(out, type);
    Put16(out, uint32_t(list->size()));
    Put32(out, 0);
    for (const Resource& resource : *list) {
      // Positions and lengths are stored in units of 16 bytes, rounded up: 100 bytes take 7 units,
      // so a reader sees 112 bytes with padding at the end.
      const uint32_t units = (uint32_t(resource.data.size()) + 15) >> kShift;
      Put16(out, dataAt >> kShift);
      Put16(out, units);
      Put16(out, 0x1C30);
      Put16(out, resource.id != 0 ? 0x8000u | resource.id : 0);  // a name: its string at 0
      Put32(out, 0);
      dataAt += units << kShift;
    }
  }
  // A type of 0 ends the table.
  Put16(out, 0);
  for (const auto& [type, list] : types) {
    for (const Resource& resource : *list) {
      // Repeats the rounding used for dataAt, so each resource lands where its table entry says.
      out.resize((out.size() + 15) / 16 * 16, 0);
      out.insert(out.end(), resource.data.begin(), resource.data.end());
    }
  }
  return out;
}

}  // namespace shell_test
