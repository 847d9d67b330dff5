// Global memory blocks: heap buffers named by 16-bit handles, with Windows lock counts.
//
// Every block stays at its address while it is locked, and a fixed block keeps its
// address for life (its pointer is used without a lock), so a pointer the program holds
// is never left dangling by a reallocation.
#include <w16/kernel/memory.h>

#include "kernel/HandleTable.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace w16 {

namespace {

// The largest block Windows 3.1 hands out: 16 MB less 64 KB.
constexpr DWORD kLargestBlock = 0x00FF0000;

struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};

struct GlobalBlock {
  std::unique_ptr<unsigned char, FreeDeleter> memory;
  DWORD size = 0;
  DWORD capacity = 0;
  UINT flags = 0;
  unsigned lockCount = 0;

  bool Moveable() const { return (flags & GMEM_MOVEABLE) != 0; }
};

HandleTable<GlobalBlock>& Blocks() {
  static HandleTable<GlobalBlock> blocks(handle_range::kGlobalFirst, handle_range::kGlobalLast);
  return blocks;
}

}  // namespace

}  // namespace w16

using w16::GlobalBlock;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  if (bytes == 0 || bytes > w16::kLargestBlock) return 0;
  void* memory = (flags & GMEM_ZEROINIT) ? std::calloc(1, bytes) : std::malloc(bytes);
  if (memory == nullptr) return 0;
  auto block = std::make_unique<GlobalBlock>();
  block->memory.reset(static_cast<unsigned char*>(memory));
  block->size = bytes;
  block->capacity = bytes;
  block->flags = flags;
  return w16::Blocks().Add(std::move(block));
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags) {
  GlobalBlock* block = w16::Blocks().Find(handle);
  if (block == nullptr || bytes == 0 || bytes > w16::kLargestBlock) return 0;
  if (bytes > block->capacity) {
    const bool mayMove = block->Moveable() ? block->lockCount == 0 : (flags & GMEM_MOVEABLE) != 0;
    if (!mayMove) return 0;
    void* grown = std::realloc(block->memory.get(), bytes);
    if (grown == nullptr) return 0;
    (void)block->memory.release();  // realloc took the old memory
    block->memory.reset(static_cast<unsigned char*>(grown));
    block->capacity = bytes;
  }
  if (bytes > block->size && (flags & GMEM_ZEROINIT)) {
    std::memset(block->memory.get() + block->size, 0, bytes - block->size);
  }
  block->size = bytes;
  return handle;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  if (handle == 0) return 0;
  const GlobalBlock* block = w16::Blocks().Find(handle);
  if (block == nullptr || block->lockCount > 0) return handle;
  w16::Blocks().Remove(handle);
  return 0;
}

void* GlobalLock(HGLOBAL handle) {
  GlobalBlock* block = w16::Blocks().Find(handle);
  if (block == nullptr) return nullptr;
  if (block->Moveable()) ++block->lockCount;
  return block->memory.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  GlobalBlock* block = w16::Blocks().Find(handle);
  if (block == nullptr || block->lockCount == 0) return FALSE;
  return --block->lockCount > 0;
}

DWORD GlobalSize(HGLOBAL handle) {
  const GlobalBlock* block = w16::Blocks().Find(handle);
  return block == nullptr ? 0 : block->size;
}
