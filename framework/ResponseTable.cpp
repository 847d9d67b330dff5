#include "framework/ResponseTable.h"

const ResponseEntry* ResponseTable::Find(ResponseKind kind, UINT id) const {
  for (const ResponseTable* table = this; table; table = table->base_ ? &table->base_() : nullptr) {
    for (const ResponseEntry& entry : table->entries_) {
      if (entry.Kind == kind && entry.Id == id) return &entry;
    }
  }
  return nullptr;
}
