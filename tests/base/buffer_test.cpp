/*
 * Checks a buffer that reports failed allocation by returning false, using int32_t elements and
 * then buffers nested in a buffer. The later tests count live blocks and force failures through
 * AllocationWatch, so they skip where it is unavailable.
 */
#include "base/buffer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/allocation_watch.h"

using namespace skelvane;

namespace {

TEST(BufferTest, AllocatesZeroedOrNotAndReleasesTheOldContents) {
  Buffer<int32_t> b;
  ASSERT_TRUE(b.tryAllocate(5, true));
  ASSERT_EQ(b.size(), 5u);
  for (int32_t v : b) EXPECT_EQ(v, 0);
  b[4] = 7;
  ASSERT_TRUE(b.tryAllocate(0));
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.data(), nullptr);
}

TEST(BufferTest, ResizeKeepsThePrefixAndCopyIsDeep) {
  Buffer<int32_t> a;
  ASSERT_TRUE(a.tryAllocate(3));
  a[0] = 1, a[1] = 2, a[2] = 3;
  ASSERT_TRUE(a.tryResize(5));
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[2], 3);
  Buffer<int32_t> c;
  ASSERT_TRUE(c.tryCopy(a));
  c[0] = 9;
  EXPECT_EQ(a[0], 1);
  Buffer<int32_t> moved(std::move(c));
  EXPECT_EQ(moved.size(), 5u);
  // Reading c after the move is deliberate: the moved-from buffer must be empty, not merely valid.
  EXPECT_TRUE(c.empty());
}

TEST(BufferTest, ARefusedRequestLeavesItEmptyOrUnchanged) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  Buffer<int32_t> b;
  ASSERT_TRUE(b.tryAllocate(4));
  b[0] = 11;
  AllocationWatch watch;
  watch.failCounted(1);
  EXPECT_FALSE(b.tryResize(8));
  EXPECT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0], 11);
  // Unlike the refused resize above, a refused tryAllocate has already given up the old four
  // elements.
  watch.failCounted(1);
  EXPECT_FALSE(b.tryAllocate(8));
  EXPECT_TRUE(b.empty());
  // At four bytes an element this byte count exceeds SIZE_MAX, so it must be refused without a
  // forced failure.
  EXPECT_FALSE(b.tryAllocate(SIZE_MAX / 2));
  EXPECT_EQ(watch.outstanding(), 0u);
}

// Records that own buffers of their own start empty and give their memory
// back with the buffer that holds them.
TEST(BufferTest, OwningRecordsStartEmptyAndAreReleasedWithTheBuffer) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  AllocationWatch watch;
  {
    Buffer<Buffer<int32_t>> rows;
    ASSERT_TRUE(rows.tryAllocate(3, true));
    for (const Buffer<int32_t>& row : rows) EXPECT_TRUE(row.empty());
    ASSERT_TRUE(rows[1].tryAllocate(4));
    ASSERT_TRUE(rows[2].tryAllocate(2));
    // One block for the outer array plus one each for rows[1] and rows[2]; the empty rows[0] holds
    // none.
    EXPECT_EQ(watch.outstanding(), 3u);
    ASSERT_TRUE(rows.tryAllocate(1));
    EXPECT_EQ(watch.outstanding(), 1u);
    EXPECT_TRUE(rows[0].empty());
    // Gives the closing brace a nested block to release as well as the outer array.
    ASSERT_TRUE(rows[0].tryAllocate(5));
  }
  EXPECT_EQ(watch.outstanding(), 0u);
}

}  // namespace
