// Global memory blocks, named by 16-bit handles.
#pragma once

#include <w16/types.h>

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// A new block of the given size; 0 when it cannot be had.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);

// Changes the size of a block, keeping its contents (GMEM_ZEROINIT clears what is added).
// A locked moveable block, or a fixed one without GMEM_MOVEABLE in flags, only shrinks or
// stays in place. The handle, or 0 when the block is left as it was.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);

// Frees an unlocked block: 0 when done, the handle itself when it cannot be freed.
HGLOBAL GlobalFree(HGLOBAL block);

// The block's memory; NULL for a handle that names no block. Raises a moveable block's
// lock count.
void* GlobalLock(HGLOBAL block);

// Lowers a moveable block's lock count: TRUE while it is still locked afterwards.
BOOL GlobalUnlock(HGLOBAL block);

// The size of the block in bytes; 0 for a handle that names no block.
DWORD GlobalSize(HGLOBAL block);
