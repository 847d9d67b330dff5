#include "controls/Ctl3dRegistry.h"

#include <algorithm>

namespace w16 {

Ctl3dRegistry& Ctl3dRegistry::Instance() {
  static Ctl3dRegistry registry;
  return registry;
}

bool Ctl3dRegistry::Register(HINSTANCE instance) {
  if (!instance) return false;
  ++entries_[instance].registrations;
  return true;
}

bool Ctl3dRegistry::AutoSubclass(HINSTANCE instance) {
  const auto entry = entries_.find(instance);
  if (entry == entries_.end()) return false;
  entry->second.autoSubclassed = true;
  return true;
}

bool Ctl3dRegistry::Unregister(HINSTANCE instance) {
  const auto entry = entries_.find(instance);
  if (entry == entries_.end()) return false;
  if (--entry->second.registrations == 0) entries_.erase(entry);
  return true;
}

bool Ctl3dRegistry::UsesLook(HINSTANCE instance) const {
  if (!instance) {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& entry) { return entry.second.autoSubclassed; });
  }
  const auto entry = entries_.find(instance);
  return entry != entries_.end() && entry->second.autoSubclassed;
}

}  // namespace w16
