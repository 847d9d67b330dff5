/*
 * Exercises the GlobalAlloc family through its handles: allocation and clearing, lock counts,
 * stale handles and resizing. A block's bytes are reached through GlobalLock, and the tests
 * balance their locks before GlobalFree, which refuses a moveable block that is still locked.
 * Results follow the Windows convention, where GlobalFree answers 0 on success and the handle
 * itself on failure.
 */
#include <w16/kernel/memory.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemory, ZeroInitFlagsGiveClearedBlocksOfTheAskedSize) {
  // GHND asks for a moveable block and GPTR for a fixed one, both cleared; the sharing flag must
  // not change that.
  for (UINT flags : {UINT(GHND), UINT(GPTR), UINT(GHND | GMEM_DDESHARE)}) {
    const HGLOBAL block = GlobalAlloc(flags, 1000);
    ASSERT_NE(block, 0) << flags;
    EXPECT_EQ(GlobalSize(block), 1000u);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(bytes[i], 0) << "flags " << flags << " byte " << i;
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), 0);
  }
}

TEST(GlobalMemory, SizesThatCannotBeHadGiveNoHandle) {
  EXPECT_EQ(GlobalAlloc(GHND, 0), 0);
  // One byte more than 0x00FF0000. The next size is the largest a DWORD can hold, where rounding
  // up would wrap round to a small number.
  EXPECT_EQ(GlobalAlloc(GHND, 0x00FF0001), 0);  // beyond the largest block
  EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFFF), 0);
}

TEST(GlobalMemory, BadAndFreedHandlesFailQuietly) {
  const HGLOBAL freed = GlobalAlloc(GHND, 16);
  ASSERT_EQ(GlobalFree(freed), 0);
  // Nothing is allocated after the free above, so the freed handle cannot have become valid again.
  for (HGLOBAL handle : {HGLOBAL(0), freed, HGLOBAL(0x00FF), HGLOBAL(0x1000), HGLOBAL(0xFFFF)}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(GlobalLock(handle), nullptr);
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GlobalSize(handle), 0u);
    EXPECT_EQ(GlobalReAlloc(handle, 32, GMEM_MOVEABLE), 0);
    EXPECT_EQ(GlobalFree(handle), handle);  // 0 for handle 0: nothing to free
  }
}

TEST(GlobalMemory, FreedHandleIsNotHandedOutAgainAtOnce) {
  const HGLOBAL first = GlobalAlloc(GHND, 8);
  ASSERT_EQ(GlobalFree(first), 0);
  // Same flags and size as the first block, the likeliest request to get its handle back. A new
  // handle keeps a stale copy of the old one from reaching the new block.
  const HGLOBAL second = GlobalAlloc(GHND, 8);
  EXPECT_NE(second, first);
  EXPECT_EQ(GlobalLock(first), nullptr);
  GlobalFree(second);
}

TEST(GlobalMemory, MoveableBlockCountsLocksAndCannotBeFreedWhileLocked) {
  const HGLOBAL block = GlobalAlloc(GHND, 64);
  void* first = GlobalLock(block);
  void* second = GlobalLock(block);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // Two locks are held here, so the free is refused and the block stays usable. GlobalUnlock then
  // answers whether locks remain: true at one, false at zero.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_TRUE(GlobalUnlock(block));   // still locked once
  EXPECT_FALSE(GlobalUnlock(block));  // now unlocked
  EXPECT_FALSE(GlobalUnlock(block));  // the count does not go below zero
  EXPECT_EQ(GlobalFree(block), 0);
}

TEST(GlobalMemory, FixedBlockHasNoLockCount) {
  const HGLOBAL block = GlobalAlloc(GPTR, 64);
  ASSERT_NE(GlobalLock(block), nullptr);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), 0);  // its lock did not pin it
}

TEST(GlobalMemory, ContentsSurviveUnlockAndRelock) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
  // Six bytes take in the terminating null, which the string comparison after the second lock
  // relies on.
  std::memcpy(GlobalLock(block), "hello", 6);
  GlobalUnlock(block);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "hello");
  GlobalUnlock(block);
  GlobalFree(block);
}

struct ReAllocCase {
  const char* what;
  UINT allocFlags;
  // Keeps the lock taken for writing the contents, so that the block is pinned during
  // GlobalReAlloc.
  bool locked;
  DWORD newSize;
  UINT reallocFlags;
  bool succeeds;
};

class GlobalReAllocation : public testing::TestWithParam<ReAllocCase> {};

TEST_P(GlobalReAllocation, KeepsContentsAndNeverMovesAPinnedBlock) {
  const ReAllocCase& c = GetParam();
  const HGLOBAL block = GlobalAlloc(c.allocFlags, 8);
  std::memcpy(GlobalLock(block), "1234567", 8);
  if (!c.locked) GlobalUnlock(block);

  EXPECT_EQ(GlobalReAlloc(block, c.newSize, c.reallocFlags), c.succeeds ? block : 0);
  // A refused resize answers 0 but must leave the old block whole, with its 8 bytes and their
  // contents.
  EXPECT_EQ(GlobalSize(block), c.succeeds ? c.newSize : 8u);
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  // Compares what both sizes share: 4 bytes after shrinking to 4, 8 after growing. For the new
  // size 0 it compares nothing.
  EXPECT_EQ(std::memcmp(bytes, "1234567", std::min<DWORD>(c.newSize, 8)), 0);
  if (c.succeeds && c.newSize > 8 && (c.reallocFlags & GMEM_ZEROINIT)) {
    for (DWORD i = 8; i < c.newSize; ++i) ASSERT_EQ(bytes[i], 0) << i;
  }
  // Releases the lock just taken and, in the locked cases, the earlier one too. With two locks the
  // first call answers true and the second false, which ends the loop.
  while (GlobalUnlock(block)) {
  }
  EXPECT_EQ(GlobalFree(block), 0);
}

// A locked block may shrink because it can stay where it is, while growing might have to move it.
// A fixed block grows once GMEM_MOVEABLE permits the move, and still keeps its handle.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalReAllocation,
    testing::Values(ReAllocCase{"moveable grows", GMEM_MOVEABLE, false, 4096, GMEM_ZEROINIT, true},
                    ReAllocCase{"moveable shrinks", GMEM_MOVEABLE, false, 4, 0, true},
                    ReAllocCase{"locked moveable shrinks in place", GMEM_MOVEABLE, true, 4, 0,
                                true},
                    ReAllocCase{"locked moveable cannot grow", GMEM_MOVEABLE, true, 4096, 0, false},
                    ReAllocCase{"fixed cannot grow", GMEM_FIXED, false, 4096, 0, false},
                    ReAllocCase{"fixed grows when allowed to move", GMEM_FIXED, false, 4096,
                                GMEM_MOVEABLE | GMEM_ZEROINIT, true},
                    ReAllocCase{"to nothing", GMEM_MOVEABLE, false, 0, 0, false}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts letters, digits and underscores in these names, so "moveable grows"
      // becomes moveable_grows. The descriptions must stay distinct after this change.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
