#include "kernel/AtomTable.h"

#include <w16/kernel/atom.h>

#include "kernel/ProgramName.h"
#include "kernel/Utf8.h"

#include <cstring>
#include <memory>

namespace w16 {

namespace {

constexpr ATOM kFirstStringAtom = MAXINTATOM;
constexpr ATOM kLastStringAtom = 0xFFFF;

// "#n" with n given in up to five decimal digits: its number (which may be out of range);
// nullopt for any other text.
std::optional<unsigned> IntegerAtomText(std::string_view text) {
  if (text.size() < 2 || text.size() > 6 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + unsigned(c - '0');
  }
  return value;
}

}  // namespace

AtomTable::AtomTable() : entries_(kFirstStringAtom, kLastStringAtom) {}

AtomTable::ParsedName AtomTable::Parse(LPCSTR name) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(name);
  if (address <= 0xFFFF) {  // MAKEINTATOM(n); NULL is n = 0
    return {ATOM(address), {}, address != 0 && address < kFirstStringAtom};
  }
  const std::string_view text(name, strnlen(name, kLongestName + 1));
  if (text.empty() || text.size() > kLongestName) return {};
  if (const std::optional<unsigned> number = IntegerAtomText(text)) {
    return {ATOM(*number), {}, *number != 0 && *number < kFirstStringAtom};
  }
  return {0, text, true};
}

ATOM AtomTable::Add(LPCSTR name) {
  const ParsedName parsed = Parse(name);
  if (!parsed.valid) return 0;
  if (parsed.integer != 0) return parsed.integer;
  std::string key = LowerCase(parsed.text);
  if (auto it = byLowerName_.find(key); it != byLowerName_.end()) {
    ++entries_.Find(it->second)->references;
    return it->second;
  }
  auto entry = std::make_unique<Entry>();
  entry->name = std::string(parsed.text);
  entry->references = 1;
  const ATOM atom = entries_.Add(std::move(entry));
  if (atom != 0) byLowerName_.emplace(std::move(key), atom);
  return atom;
}

ATOM AtomTable::Find(LPCSTR name) const {
  const ParsedName parsed = Parse(name);
  if (!parsed.valid) return 0;
  if (parsed.integer != 0) return parsed.integer;
  const auto it = byLowerName_.find(LowerCase(parsed.text));
  return it == byLowerName_.end() ? 0 : it->second;
}

ATOM AtomTable::Delete(ATOM atom) {
  if (atom != 0 && atom < kFirstStringAtom) return 0;
  Entry* entry = entries_.Find(atom);
  if (entry == nullptr) return atom;
  if (--entry->references == 0) {
    byLowerName_.erase(LowerCase(entry->name));
    entries_.Remove(atom);
  }
  return 0;
}

std::optional<std::string> AtomTable::Name(ATOM atom) const {
  if (atom != 0 && atom < kFirstStringAtom) return "#" + std::to_string(atom);
  const Entry* entry = entries_.Find(atom);
  if (entry == nullptr) return std::nullopt;
  return entry->name;
}

AtomTable& GlobalAtoms() {
  static AtomTable table;
  return table;
}

}  // namespace w16

ATOM GlobalAddAtom(LPCSTR name) {
  return w16::GlobalAtoms().Add(name);
}

ATOM GlobalDeleteAtom(ATOM atom) {
  return w16::GlobalAtoms().Delete(atom);
}

ATOM GlobalFindAtom(LPCSTR name) {
  return w16::GlobalAtoms().Find(name);
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::optional<std::string> name = w16::GlobalAtoms().Name(atom);
  if (!name) {
    buffer[0] = '\0';
    return 0;
  }
  return UINT(w16::CopyCut(buffer, size_t(size), *name));
}
