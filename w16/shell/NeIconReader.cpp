#include "shell/NeIconReader.h"

#include <algorithm>
#include <map>
#include <optional>

#include "shell/ModuleBytes.h"

namespace w16 {

namespace {

constexpr uint64_t kNewHeaderPointer = 0x3C;
constexpr uint64_t kResourceTablePointer = 0x24;
constexpr uint64_t kTypeInfoSize = 8;
constexpr uint64_t kNameInfoSize = 12;
constexpr uint16_t kIntegerId = 0x8000;
constexpr uint16_t kIconType = kIntegerId | 3;        // RT_ICON
constexpr uint16_t kGroupIconType = kIntegerId | 14;  // RT_GROUP_ICON
// Resources are aligned to 1 << shift bytes; a larger shift than this is no real file.
constexpr uint16_t kMaxAlignShift = 16;

std::optional<uint64_t> NeHeaderAt(const ModuleBytes& file) {
  if (file.U16(0) != 0x5A4D) return std::nullopt;  // "MZ"
  const auto at = file.U32(kNewHeaderPointer);
  if (!at || file.U16(*at) != 0x454E) return std::nullopt;  // "NE"
  return *at;
}

struct NeResource {
  bool named;  // named by a string rather than a number
  uint16_t id;
  std::span<const uint8_t> data;  // empty when the file does not hold it
};

// The resources of each type that has a number, in table order, or nothing when the table
// is malformed.
std::optional<std::map<uint16_t, std::vector<NeResource>>> ReadResourceTable(
    const ModuleBytes& file) {
  const auto ne = NeHeaderAt(file);
  if (!ne) return std::nullopt;
  const auto tableOffset = file.U16(*ne + kResourceTablePointer);
  if (!tableOffset) return std::nullopt;
  const uint64_t table = *ne + *tableOffset;
  const auto shift = file.U16(table);
  if (!shift || *shift > kMaxAlignShift) return std::nullopt;
  std::map<uint16_t, std::vector<NeResource>> byType;
  for (uint64_t at = table + 2;;) {
    const auto type = file.U16(at);
    if (!type) return std::nullopt;
    if (*type == 0) break;
    const auto count = file.U16(at + 2);
    if (!count) return std::nullopt;
    at += kTypeInfoSize;
    for (uint16_t i = 0; i < *count; ++i, at += kNameInfoSize) {
      const auto offset = file.U16(at), length = file.U16(at + 2), id = file.U16(at + 6);
      if (!offset || !length || !id) return std::nullopt;
      if (!(*type & kIntegerId)) continue;
      // The length is in alignment units too, so the last resource may run past the end.
      const uint64_t start = uint64_t(*offset) << *shift;
      const uint64_t size = uint64_t(*length) << *shift;
      const auto data = start <= file.size()
                            ? file.Span(start, std::min<uint64_t>(size, file.size() - start))
                            : std::span<const uint8_t>();
      byType[*type].push_back({!(*id & kIntegerId), uint16_t(*id & ~kIntegerId), data});
    }
  }
  return byType;
}

}  // namespace

bool LooksLikeNe(std::span<const uint8_t> file) {
  return NeHeaderAt(ModuleBytes(file)).has_value();
}

IconResources ReadNeIcons(std::span<const uint8_t> file) {
  IconResources resources;
  auto table = ReadResourceTable(ModuleBytes(file));
  if (!table) return resources;
  for (const NeResource& group : (*table)[kGroupIconType]) resources.groups.push_back(group.data);
  for (const NeResource& icon : (*table)[kIconType]) {
    if (!icon.named) resources.icons.emplace(icon.id, icon.data);
  }
  return resources;
}

}  // namespace w16
