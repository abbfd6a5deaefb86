// The chunk writer and reader as an object sees them: nesting, what remains of
// the open chunk, reads past its end, skipping on close, and the misuses the
// writer reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "file_surgery.h"
#include "scene/files/scenefile_reader.h"
#include "scene/files/scenefile_writer.h"

namespace {

using namespace sceneio;
namespace file = scene::file;
using testing::HasSubstr;

// Checks the chunk format from both ends: the writer that nests chunks, the tree that parses their
// bytes, and the reader that walks the tree. record() writes one small sample that the reader and
// tree tests share, while damaged inputs are put together by hand from header() and join(). Each
// chunk starts with a 14-byte header, and its length leaves that header out. This variable only
// takes the byte counts that Write hands back; no test reads it.
ULONG n = 0;

// A record chunk holding chunk 1 (3 bytes), chunk 2 (holding chunk 3 of 5
// bytes) and chunk 4 (empty).
Bytes record() {
  // The headers start at byte 0 for the record, 14 for chunk 1, 31 for chunk 2, 45 for chunk 3 and
  // 64 for chunk 4, which makes 78 bytes in all.
  scene::ChunkWriter w;
  w.BeginChunk(file::CHUNK_OBJECT_DATA);
  w.BeginChunk(1);
  w.Write("abc", 3, &n);
  w.EndChunk();
  w.BeginChunk(2);
  w.BeginChunk(3);
  w.Write("12345", 5, &n);
  w.EndChunk();
  w.EndChunk();
  w.BeginChunk(4);
  w.EndChunk();
  w.EndChunk();
  EXPECT_EQ(w.fault(), "");
  return w.data();
}

TEST(ChunkIoTest, AnObjectWalksItsChunksAndSeesWhatRemains) {
  const Bytes bytes = record();
  const scene::ChunkTree tree(bytes, 0);
  // The reader starts inside chunk 0, the record, as if it were already open; what remains is 78 -
  // 14 = 64 bytes, sub-chunk headers included.
  scene::ChunkLoad in(tree, 0);
  EXPECT_EQ(in.CurChunkRemaining(), 3 * file::CHUNK_HEADER_SIZE + 3 + file::CHUNK_HEADER_SIZE + 5);

  ASSERT_EQ(in.OpenChunk(), IO_OK);
  EXPECT_EQ(in.CurChunkID(), 1);
  EXPECT_EQ(in.CurChunkRemaining(), 3u);
  EXPECT_EQ(in.OpenChunk(), IO_END);  // a chunk of bytes holds no chunks
  char buf[8] = {};
  ULONG got = 0;
  EXPECT_EQ(in.Read(buf, 2, &got), IO_OK);
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(in.CurChunkRemaining(), 1u);
  // A read past the end still hands over the one byte left and reports it in got, but returns an
  // error.
  EXPECT_EQ(in.Read(buf + 2, 4, &got), IO_ERROR);
  EXPECT_EQ(got, 1u);
  EXPECT_STREQ(buf, "abc");
  // The message counts chunks from 1 in file order, so the chunk with ID 1 is "chunk 2" after the
  // record. The fault does not stop the reader: closing and opening go on working.
  EXPECT_EQ(in.fault(), "it asked chunk 2 at byte 14 for 4 bytes but found only 1");
  EXPECT_EQ(in.CloseChunk(), IO_OK);
  // Closing chunk 1 takes its header and 3 bytes off the record: 64 - 17 = 47.
  EXPECT_EQ(in.CurChunkRemaining(), 2 * file::CHUNK_HEADER_SIZE + 5 + file::CHUNK_HEADER_SIZE);

  ASSERT_EQ(in.OpenChunk(), IO_OK);
  EXPECT_EQ(in.CurChunkID(), 2);
  EXPECT_EQ(in.CurChunkRemaining(), file::CHUNK_HEADER_SIZE + 5);
  EXPECT_EQ(in.Read(buf, 1, &got), IO_ERROR);  // it holds chunks, not bytes
  ASSERT_EQ(in.OpenChunk(), IO_OK);
  EXPECT_EQ(in.CurChunkID(), 3);
  EXPECT_EQ(in.CurChunkRemaining(), 5u);
  EXPECT_EQ(in.CloseChunk(), IO_OK);  // unread bytes are skipped
  EXPECT_EQ(in.CurChunkRemaining(), 0u);
  EXPECT_EQ(in.OpenChunk(), IO_END);
  EXPECT_EQ(in.CloseChunk(), IO_OK);

  ASSERT_EQ(in.OpenChunk(), IO_OK);
  EXPECT_EQ(in.CurChunkID(), 4);
  EXPECT_EQ(in.CurChunkRemaining(), 0u);
  EXPECT_EQ(in.Read(buf, 0, &got), IO_OK);
  EXPECT_EQ(in.CloseChunk(), IO_OK);
  EXPECT_EQ(in.OpenChunk(), IO_END);
  // The record itself belongs to the host.
  EXPECT_EQ(in.CloseChunk(), IO_ERROR);
}

TEST(ChunkIoTest, ChunksAreLeavesOrContainersWithTheirLength) {
  const Bytes bytes = record();
  const scene::ChunkTree tree(bytes, 0);
  ASSERT_EQ(tree.size(), 5);
  EXPECT_TRUE(tree[0].container);
  EXPECT_EQ(tree[0].size, bytes.size() - file::CHUNK_HEADER_SIZE);
  EXPECT_FALSE(tree[1].container);
  EXPECT_EQ(tree[1].size, 3u);
  EXPECT_TRUE(tree[2].container);
  EXPECT_FALSE(tree[3].container);
  EXPECT_EQ(tree[3].size, 5u);
  EXPECT_FALSE(tree[4].container);
  EXPECT_EQ(tree[4].size, 0u);
  // child looks up an ID among direct children and returns an index in the tree. ID 3 sits inside
  // chunk 2, so the record does not find it.
  EXPECT_EQ(tree.child(0, 4), 4);
  EXPECT_EQ(tree.child(0, 3), -1);  // only direct children
}

TEST(ChunkIoTest, WriterMisusesAreFaults) {
  scene::ChunkWriter outside;
  EXPECT_EQ(outside.Write("x", 1, &n), IO_ERROR);
  EXPECT_EQ(outside.fault(), "bytes were written outside any chunk");

  scene::ChunkWriter intoContainer;
  intoContainer.BeginChunk(1);
  intoContainer.BeginChunk(2);
  intoContainer.EndChunk();
  // Chunk 2 is closed but chunk 1 is still open and already holds a sub-chunk, so it can no longer
  // take bytes.
  EXPECT_EQ(intoContainer.Write("x", 1, &n), IO_ERROR);
  EXPECT_EQ(intoContainer.fault(), "bytes were written into a chunk that holds sub-chunks");

  scene::ChunkWriter belowFloor;
  belowFloor.BeginChunk(1);
  // With the floor at 1, EndChunk may not close chunk 1, so the depth stays 1 and the call counts
  // as ending a chunk never begun.
  belowFloor.setFloor(1);
  belowFloor.EndChunk();
  EXPECT_EQ(belowFloor.depth(), 1);
  EXPECT_EQ(belowFloor.fault(), "a chunk was ended that was never begun");
  // After a fault nothing more is written.
  EXPECT_EQ(belowFloor.Write("x", 1, &n), IO_ERROR);
}

struct TreeCase {
  Bytes bytes;
  const char* fault;
};

class DamagedTreeTest : public testing::TestWithParam<TreeCase> {};

TEST_P(DamagedTreeTest, IsRefusedWithItsPlace) {
  try {
    scene::ChunkTree tree(GetParam().bytes, 0);
    // Reached only when the constructor did not throw.
    FAIL() << "no fault";
  } catch (const scene::SceneFileFault& f) {
    EXPECT_EQ(std::string(f.what()), std::string("is damaged: ") + GetParam().fault);
  }
}

// Lays out a header by hand: ID in bytes 0 to 1, type in 2 to 5, length in 6 to 13. In the cases
// below type 0 holds bytes and type 1 holds chunks. The length is written as given, so it can
// disagree with what follows.
Bytes header(uint16_t id, uint32_t type, uint64_t length) {
  Bytes b(file::CHUNK_HEADER_SIZE);
  std::memcpy(&b[0], &id, 2);
  std::memcpy(&b[2], &type, 4);
  std::memcpy(&b[6], &length, 8);
  return b;
}

Bytes join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Places are counted from the start of the bytes: a first sub-chunk is chunk 2 at byte 14, just
// after its container's header. In the last case the container has 3 bytes, too few for a 14-byte
// header.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedTreeTest,
    testing::Values(
        TreeCase{Bytes(5, 0), "chunk 1 at byte 0 is cut short: its header needs 14 bytes but only 5 remain"},
        TreeCase{header(1, 7, 0), "chunk 1 at byte 0 has the unknown type 7"},
        TreeCase{join(header(1, 0, 20), Bytes(3, 0)), "chunk 1 at byte 0 claims 20 bytes but only 3 remain"},
        // The inner chunk may not run past its container, even into bytes that follow.
        TreeCase{join(join(header(1, 1, 14), header(2, 0, 4)), Bytes(4, 0)),
                 "chunk 2 at byte 14 claims 4 bytes but only 0 remain"},
        TreeCase{join(header(1, 1, 3), Bytes(3, 0)),
                 "chunk 2 at byte 14 is cut short: its header needs 14 bytes but only 3 remain"}));

}  // namespace
