#include "gdi/ResourceRegistry.h"

#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace w16 {
namespace {

struct Entry {
  const char* text = nullptr;          // XPM source text, or
  const char* const* lines = nullptr;  // its strings
  std::size_t lineCount = 0;
  HICON shared = 0;
  const BYTE* data = nullptr;  // or the bytes of a binary resource
  std::size_t size = 0;
};

// Names compare without case; numbers (MAKEINTRESOURCE or "#123") as "#123".
std::string KeyOf(ResourceType type, LPCSTR name, ResourceOwner owner = ResourceOwner::kProgram) {
  std::string key =
      (owner == ResourceOwner::kSystem ? "system:" : "") + std::to_string(int(type)) + ":";
  if (IS_INTRESOURCE(name)) return key + "#" + std::to_string(unsigned(uintptr_t(name)));
  for (const char* c = name; *c; ++c)
    key.push_back(char(std::toupper(static_cast<unsigned char>(*c))));
  return key;
}

std::map<std::string, Entry>& Registry() {
  static auto* registry = new std::map<std::string, Entry>;
  return *registry;
}

Entry* Find(ResourceType type, LPCSTR name, ResourceOwner owner = ResourceOwner::kProgram) {
  if (!name) return nullptr;
  auto it = Registry().find(KeyOf(type, name, owner));
  return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace

void RegisterResource(ResourceType type, LPCSTR name, const char* xpm) {
  if (!name || !xpm) return;
  Registry()[KeyOf(type, name)] = Entry{xpm, nullptr, 0, 0};
}

void RegisterResource(ResourceType type, LPCSTR name, const char* const* lines, std::size_t count) {
  if (!name || !lines) return;
  Registry()[KeyOf(type, name)] = Entry{nullptr, lines, count, 0};
}

void RegisterResource(ResourceType type, LPCSTR name, const BYTE* data, std::size_t size) {
  if (!name || !data) return;
  Registry()[KeyOf(type, name)] = Entry{nullptr, nullptr, 0, 0, data, size};
}

void RegisterSystemResource(ResourceType type, LPCSTR name, const char* xpm) {
  if (!name || !xpm) return;
  Registry()[KeyOf(type, name, ResourceOwner::kSystem)] = Entry{xpm, nullptr, 0, 0};
}

void RegisterSystemResource(ResourceType type, LPCSTR name, const BYTE* data, std::size_t size) {
  if (!name || !data) return;
  Registry()[KeyOf(type, name, ResourceOwner::kSystem)] = Entry{nullptr, nullptr, 0, 0, data, size};
}

std::optional<std::span<const BYTE>> FindResourceData(ResourceType type, LPCSTR name,
                                                      ResourceOwner owner) {
  const Entry* entry = Find(type, name, owner);
  if (!entry || !entry->data) return std::nullopt;
  return std::span<const BYTE>(entry->data, entry->size);
}

std::optional<XpmImage> FindResourceImage(ResourceType type, LPCSTR name, ResourceOwner owner) {
  const Entry* entry = Find(type, name, owner);
  if (!entry || entry->data) return std::nullopt;
  if (entry->text) return ParseXpm(entry->text);
  std::vector<std::string_view> strings;
  for (std::size_t i = 0; i < entry->lineCount; ++i) {
    if (!entry->lines[i]) return std::nullopt;
    strings.emplace_back(entry->lines[i]);
  }
  return ParseXpmStrings(strings);
}

HICON SharedIconOf(ResourceType type, LPCSTR name) {
  const Entry* entry = Find(type, name);
  return entry ? entry->shared : 0;
}

void SetSharedIcon(ResourceType type, LPCSTR name, HICON icon) {
  if (Entry* entry = Find(type, name)) entry->shared = icon;
}

}  // namespace w16
