// The skeleton object's chunks: what a save writes byte for byte, and how a
// load reads them back, in any order and from damaged data.
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/allocation_watch.h"
#include "memory_io.h"
#include "support/warp_fixture.h"

namespace {

// Gives the first chunk with the id, or null. The pointer leads into the vector passed in, so a
// result taken from a temporary is good only within the same statement.
const Chunk* findChunk(const std::vector<Chunk>& chunks, USHORT id) {
  for (const Chunk& c : chunks) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// The id can be replaced so that the same payload can be stored under CHUNK_REFCOUNT_OLD.
Chunk refCountChunk(int32_t n, USHORT id = CHUNK_REFCOUNT) { return {id, PayloadBuilder().i32(n).bytes()}; }
Chunk nameChunk(const std::string& name) { return {CHUNK_BOUND_NODE, PayloadBuilder().name(name, 512).bytes()}; }

// Tests build chunks or take them from a save, feed them to a fresh object through load, and
// compare fields or saved bytes. Some call Load on the fixture's own object instead, to see what
// happens to a table that is already there.
class WarpIoTest : public WarpTest {
 protected:
  // Expects success, and that each chunk begun was also ended. Failing saves are therefore driven
  // by hand in their own test.
  std::vector<Chunk> save(SkelvaneWarp* w) {
    MemorySave out;
    EXPECT_EQ(w->Save(&out), IO_OK);
    EXPECT_EQ(out.ended, static_cast<int>(out.chunks.size()));
    return out.chunks;
  }
  // A fresh object, as the host makes it for a scene load, holding what it read.
  SkelvaneWarp* load(std::vector<Chunk> chunks, IOResult expected = IO_OK) {
    auto* w = new SkelvaneWarp;
    // Listed before the load runs, so an object whose load fails is deleted as well. Opened and
    // closed chunks must balance on failure too.
    owned.push_back(w);
    MemoryLoad in(std::move(chunks));
    EXPECT_EQ(w->Load(&in), expected);
    EXPECT_EQ(in.opened, in.closed);
    return w;
  }
  // Loaded objects live until here, so a test may use the pointers from load to the end of its
  // body.
  void TearDown() override {
    for (SkelvaneWarp* w : owned) w->DeleteMe();
  }

  // Two bones: A with an empty record, "Bone 2" with ten vertices of which 0
  // and 9 are excluded.
  void setTwoBones() {
    scene::Node* a = bone("A", {0, 0, 0});
    scene::Node* b = bone("Bone 2", {0, 0, 10}, a);
    setBones({a, b});
    // Resizing works on the owning pointer, hence the reference. The raw pointer r is taken after
    // it, so that it is the record the entry then holds.
    InfluenceRecord& stored = warp->influence->entries[1].record;
    ASSERT_TRUE(resizeInfluence(stored, 10));
    BoneInfluence* r = stored.get();
    r->falloff = 0.5f;
    r->strength = 2.0f;
    r->selected = 1;
    setExcluded(r, 0, true);
    setExcluded(r, 9, true);
  }

  // Each entry must hold a record in both tables, as they are read without a null check. The
  // vertex counts are asserted before the bits, which keeps the loop inside both bit arrays. A
  // failed ASSERT leaves this helper only; the calling test goes on.
  static void expectSameTables(const InfluenceTable* x, const InfluenceTable* y) {
    ASSERT_EQ(x->count, y->count);
    for (int i = 0; i < x->count; ++i) {
      const InfluenceEntry& p = x->entries[i];
      const InfluenceEntry& q = y->entries[i];
      EXPECT_STREQ(p.boneName, q.boneName) << i;
      EXPECT_EQ(p.record->falloff, q.record->falloff) << i;
      EXPECT_EQ(p.record->strength, q.record->strength) << i;
      EXPECT_EQ(p.record->selected, q.record->selected) << i;
      ASSERT_EQ(p.record->vertexCount, q.record->vertexCount) << i;
      for (uint32_t v = 0; v < p.record->vertexCount; ++v)
        EXPECT_EQ(isExcluded(p.record.get(), v), isExcluded(q.record.get(), v)) << i << " vertex " << v;
    }
  }

  std::vector<SkelvaneWarp*> owned;
};

TEST_F(WarpIoTest, NewObjectWritesItsThreeChunks) {
  // A save writes the reference count, the bound node name and the influence table, in that order.
  // With no bones the count is 1 for the parameter block, stored low byte first, and the table is
  // a bare zero count: 4 + 512 + 4 = 520 bytes.
  const std::vector<Chunk> chunks = save(warp);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].id, 10056);
  EXPECT_EQ(chunks[0].bytes, (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(chunks[1].id, 10050);
  EXPECT_EQ(chunks[1].bytes, Bytes(512, 0));
  EXPECT_EQ(chunks[2].id, 10054);
  EXPECT_EQ(chunks[2].bytes, (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(chunks[0].bytes.size() + chunks[1].bytes.size() + chunks[2].bytes.size(), 520u);
}

TEST_F(WarpIoTest, BoundNodeNameIsWrittenWithZerosAfterItsEnd) {
  // The buffer is filled with x first. The copy then sets five bytes, the name and its terminator,
  // so writing the raw buffer would let the x bytes behind them show up in the chunk.
  std::memset(warp->boundNodeName, 'x', sizeof warp->boundNodeName);
  std::strcpy(warp->boundNodeName, "Body");
  const std::vector<Chunk> chunks = save(warp);
  const Chunk* c = findChunk(chunks, CHUNK_BOUND_NODE);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->bytes, PayloadBuilder().name("Body", 512).bytes());
}

TEST_F(WarpIoTest, EntriesAreWrittenWithTheirHeadersAndBits) {
  setTwoBones();
  const std::vector<Chunk> chunks = save(warp);
  // Three references: the parameter block and two bones.
  EXPECT_EQ(findChunk(chunks, CHUNK_REFCOUNT)->bytes, (Bytes{3, 0, 0, 0}));
  // Vertex v is bit v % 8 of byte v / 8. Vertex 0 gives 0x01 in the first byte; vertex 9 is bit 1
  // of the second, 0x02.
  const Bytes expected = PayloadBuilder()
                             .i32(2)
                             .entry("A", 1.0f, 1.0f, 0, 0)
                             .entry("Bone 2", 0.5f, 2.0f, 1, 10)
                             .byte(0x01)
                             .byte(0x02)
                             .bytes();
  const Chunk* table = findChunk(chunks, CHUNK_INFLUENCE);
  ASSERT_NE(table, nullptr);
  // An entry header is a 256-byte name and four 4-byte fields, 272 bytes. Ten vertices need two
  // bytes of bits, so the second entry takes 274; the leading 4 are the entry count.
  EXPECT_EQ(table->bytes.size(), 4u + 272u + 274u);
  EXPECT_EQ(table->bytes, expected);
}

TEST_F(WarpIoTest, ReleasedNamesAndMissingRecordsAreWrittenEmpty) {
  setTwoBones();
  ASSERT_TRUE(scene.deleteNode(scene.findNode("Bone 2")));
  // An entry without a record is still written at full header size, with falloff and strength 1,
  // not selected and no vertices. The deleted bone differs: it loses its name but keeps its values
  // and bits.
  warp->influence->entries[0].record = {};
  const Bytes expected = PayloadBuilder()
                             .i32(2)
                             .entry("A", 1.0f, 1.0f, 0, 0)
                             .entry("", 0.5f, 2.0f, 1, 10)
                             .byte(0x01)
                             .byte(0x02)
                             .bytes();
  EXPECT_EQ(findChunk(save(warp), CHUNK_INFLUENCE)->bytes, expected);
  // Gives the entry a record again before the fixture is torn down.
  warp->influence->entries[0].record = newInfluence(0);
}

TEST_F(WarpIoTest, AFailingWriteEndsTheSave) {
  setTwoBones();
  // Writes: 0 the count, 1 the name, 2 the entry count, 3 and on the entries.
  const struct {
    // Index of the write that fails, from 0. The chunk count beside it includes the chunk in which
    // the write failed, so failing write 0 still leaves one chunk.
    int failAt;
    size_t chunks;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {6, 3}};
  for (const auto& k : cases) {
    MemorySave out;
    out.failAt = k.failAt;
    EXPECT_EQ(warp->Save(&out), IO_ERROR) << k.failAt;
    EXPECT_EQ(out.chunks.size(), k.chunks) << k.failAt;
    // Exactly failAt + 1 writes means that none is tried after the failed one. The open chunk is
    // nevertheless ended.
    EXPECT_EQ(out.writes, k.failAt + 1) << k.failAt;
    EXPECT_EQ(out.ended, static_cast<int>(out.chunks.size()));
  }
}

TEST_F(WarpIoTest, RoundTripKeepsEverything) {
  setTwoBones();
  // Leaves a hole in slot 0 and a nameless entry, so the round trip covers these too. The hole
  // still counts, which is why the loaded count is 3.
  ASSERT_TRUE(scene.deleteNode(scene.findNode("A")));
  std::strcpy(warp->boundNodeName, "Body");
  SkelvaneWarp* back = load(save(warp));
  EXPECT_EQ(back->refCount, 3);
  EXPECT_STREQ(back->boundNodeName, "Body");
  expectSameTables(back->influence.get(), warp->influence.get());
  EXPECT_STREQ(back->influence->entries[0].boneName, "");
  EXPECT_EQ(save(back).size(), 3u);
  EXPECT_EQ(findChunk(save(back), CHUNK_INFLUENCE)->bytes, findChunk(save(warp), CHUNK_INFLUENCE)->bytes);

  // The host then restores the bones through the reference layout.
  scene::Node* b = scene.findNode("Bone 2");
  // Reference 2 is slot 1, the place Bone 2 had when it was saved. The loaded table knows bones by
  // name alone, so once the node is back its ten-vertex record is found through the name.
  ASSERT_EQ(back->MakeRefByID(FOREVER, 2, b), REF_SUCCEED);
  EXPECT_EQ(back->boneAt(1), b);
  EXPECT_EQ(lookupInfluence(back->influence.get(), b)->vertexCount, 10u);
}

TEST_F(WarpIoTest, ChunksLoadInAnyOrder) {
  setTwoBones();
  std::strcpy(warp->boundNodeName, "Body");
  std::vector<Chunk> chunks = save(warp);
  // Here the table comes first and the reference count last, so reading the table must not depend
  // on a count read earlier.
  const std::vector<Chunk> reversed(chunks.rbegin(), chunks.rend());
  SkelvaneWarp* back = load(reversed);
  EXPECT_EQ(back->refCount, 3);
  EXPECT_STREQ(back->boundNodeName, "Body");
  expectSameTables(back->influence.get(), warp->influence.get());

  // Unknown chunks are skipped, whatever they hold.
  chunks.insert(chunks.begin() + 1, Chunk{0x1234, Bytes(40, 0xEE)});
  // An unknown chunk with no payload: skipping must not try to read from it.
  chunks.push_back(Chunk{CHUNK_REFCOUNT + 1, Bytes{}});
  SkelvaneWarp* skipped = load(chunks);
  EXPECT_STREQ(skipped->boundNodeName, "Body");
  expectSameTables(skipped->influence.get(), warp->influence.get());
}

TEST_F(WarpIoTest, ReferenceCountIsAtLeastOneAndAtMostTheSlots) {
  // The stored count is brought into 1 to 4097, the parameter block plus 4096 slots, so 4098
  // becomes 4097 and negative values become 1. A value out of range is not an error, and the older
  // chunk id follows the same rule.
  const struct {
    int32_t stored;
    int expected;
  } cases[] = {{0, 1}, {-7, 1}, {INT32_MIN, 1}, {1, 1}, {2, 2}, {4097, 4097}, {4098, 4097}, {5000, 4097}};
  for (const auto& k : cases) {
    EXPECT_EQ(load({refCountChunk(k.stored)})->refCount, k.expected) << k.stored;
    EXPECT_EQ(load({refCountChunk(k.stored, CHUNK_REFCOUNT_OLD)})->refCount, k.expected) << k.stored;
  }
  SkelvaneWarp* big = load({refCountChunk(5000)});
  EXPECT_EQ(big->NumRefs(), MAX_BONES + 1);
  scene::Node* a = bone("A", {0, 0, 0});
  // With the count cut to 4097, reference 4096 is the last that can be set and fills the last
  // slot; the next one is refused.
  ASSERT_EQ(big->MakeRefByID(FOREVER, MAX_BONES, a), REF_SUCCEED);
  EXPECT_EQ(big->boneAt(MAX_BONES - 1), a);
  EXPECT_EQ(big->MakeRefByID(FOREVER, MAX_BONES + 1, a), REF_FAIL);
}

TEST_F(WarpIoTest, ShortReferenceCountFailsAndCountsOne) {
  // Only two of the four bytes are there. The count becomes 1 rather than a value made from half a
  // number, and the load stops before the name chunk, so the name stays empty.
  SkelvaneWarp* w = load({{CHUNK_REFCOUNT, Bytes{5, 0}}, nameChunk("Body")}, IO_ERROR);
  EXPECT_EQ(w->refCount, 1);
  EXPECT_STREQ(w->boundNodeName, "");
}

TEST_F(WarpIoTest, StoredNamesAreAlwaysTerminated) {
  // Neither name has a terminator in its field. The last byte has to become zero after the read,
  // which leaves 511 of 512 and 255 of 256 characters.
  Chunk longName{CHUNK_BOUND_NODE, Bytes(512, 'n')};
  Chunk table{CHUNK_INFLUENCE, PayloadBuilder().i32(1).name(std::string(256, 'b'), 256).f32(1).f32(1).i32(0).u32(0).bytes()};
  SkelvaneWarp* w = load({longName, table});
  EXPECT_EQ(std::strlen(w->boundNodeName), 511u);
  ASSERT_EQ(w->influence->count, 1);
  EXPECT_EQ(std::strlen(w->influence->entries[0].boneName), 255u);
}

TEST_F(WarpIoTest, SceneWithoutATableLoadsAnEmptyOne) {
  SkelvaneWarp* w = load({refCountChunk(2), nameChunk("Body")});
  ASSERT_NE(w->influence.get(), nullptr);
  EXPECT_EQ(w->influence->count, 0);

  // With the table taken away and no table chunk to read, the load itself has to create the empty
  // table.
  w->influence.reset();
  MemoryLoad in({refCountChunk(2)});
  EXPECT_EQ(w->Load(&in), IO_OK);
  ASSERT_NE(w->influence.get(), nullptr);
  EXPECT_EQ(w->influence->count, 0);
}

TEST_F(WarpIoTest, LoadedTableReplacesTheOldOne) {
  setTwoBones();
  const Chunk one{CHUNK_INFLUENCE, PayloadBuilder().i32(1).entry("Z", 3.0f, 4.0f, 1, 0).bytes()};
  // Loads into an object that already has two entries: the stored table takes their place and
  // nothing is merged.
  MemoryLoad in({one});
  EXPECT_EQ(warp->Load(&in), IO_OK);
  ASSERT_EQ(warp->influence->count, 1);
  EXPECT_STREQ(warp->influence->entries[0].boneName, "Z");
  EXPECT_EQ(warp->influence->entries[0].record->falloff, 3.0f);

  // A zero or negative entry count is accepted as an empty table, and the load still succeeds.
  for (int32_t c : {0, -4}) {
    MemoryLoad none({{CHUNK_INFLUENCE, PayloadBuilder().i32(c).bytes()}});
    EXPECT_EQ(warp->Load(&none), IO_OK);
    EXPECT_EQ(warp->influence->count, 0);
  }
}

TEST_F(WarpIoTest, AFailedReadStopsTheLoadAndKeepsWhatWasRead) {
  const Bytes table = PayloadBuilder()
                          .i32(3)
                          .entry("A", 0.25f, 3.0f, 1, 0)
                          .entry("B", 0.75f, 5.0f, 1, 16)
                          .byte(0xFF)
                          .byte(0x80)
                          .entry("C", 2.0f, 2.0f, 0, 0)
                          .bytes();
  // Cut inside the header of the third entry: the counts still fit what the
  // chunk holds, the read itself fails.
  const Bytes cut(table.begin(), table.end() - 2);
  // The cut takes two of the four bytes of C's vertex count. The entries A and B are complete and
  // stay; the name chunk behind the table is not reached.
  SkelvaneWarp* w = load({refCountChunk(4), {CHUNK_INFLUENCE, cut}, nameChunk("Body")}, IO_ERROR);
  EXPECT_EQ(w->refCount, 4);
  EXPECT_STREQ(w->boundNodeName, "");
  ASSERT_EQ(w->influence->count, 3);
  const InfluenceEntry* e = w->influence->entries.data();
  EXPECT_STREQ(e[0].boneName, "A");
  EXPECT_EQ(e[0].record->falloff, 0.25f);
  EXPECT_STREQ(e[1].boneName, "B");
  EXPECT_EQ(e[1].record->strength, 5.0f);
  ASSERT_EQ(e[1].record->vertexCount, 16u);
  // 0xFF excludes vertices 0 to 7, and 0x80 is the top bit of the second byte, vertex 15.
  EXPECT_TRUE(isExcluded(e[1].record.get(), 7));
  EXPECT_FALSE(isExcluded(e[1].record.get(), 8));
  EXPECT_TRUE(isExcluded(e[1].record.get(), 15));
  EXPECT_STREQ(e[2].boneName, "C");
  EXPECT_EQ(e[2].record->vertexCount, 0u);
  // Not the stored 2.0: C's name is kept, but its record stays at the defaults because the header
  // was not read to its end.
  EXPECT_EQ(e[2].record->falloff, 1.0f);
}

// Falloff and strength must be finite and within ±1e30: the load names the
// field and the bone to the host and fails there.
TEST_F(WarpIoTest, AFalloffOrStrengthThatIsNoNumberIsRefusedNamingTheBone) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    float falloff, strength;
    const char* refused;
  } cases[] = {
      {nan, 1.0f, "falloff of bone B"},
      {1.0f, -inf, "strength of bone B"},
      {2e30f, 1.0f, "falloff of bone B"},
      {1e30f, -1e30f, ""},
  };
  // Each load replaces the table, so the cases can share one object. A is valid throughout, which
  // shows that the message names the entry at fault and not the first one.
  for (const auto& c : cases) {
    const Bytes table = PayloadBuilder().i32(2).entry("A", 1, 1, 0, 0).entry("B", c.falloff, c.strength, 0, 0).bytes();
    MemoryLoad in({{CHUNK_INFLUENCE, table}});
    // An empty text means the load must succeed. That case uses 1e30 and -1e30, so the limits
    // themselves are allowed.
    EXPECT_EQ(warp->Load(&in), *c.refused ? IO_ERROR : IO_OK) << c.refused;
    EXPECT_EQ(in.refused, c.refused);
  }
}

TEST_F(WarpIoTest, BitsBeyondTheChunkFailBeforeTheRecordGrows) {
  // B claims 4294967295 vertices, which need (4294967295 + 7) / 8 = 536870912 bytes, and one is
  // there. In 32 bits the sum would wrap to 6 and the need come out as 0, so the width of this
  // calculation matters.
  const Bytes table = PayloadBuilder()
                          .i32(2)
                          .entry("A", 0.5f, 1.0f, 0, 0)
                          .entry("B", 0.75f, 4.0f, 1, 0xFFFFFFFFu)
                          .byte(0xAA)
                          .bytes();
  std::vector<Chunk> chunks = {{CHUNK_INFLUENCE, table}};
  SkelvaneWarp* w = load(chunks, IO_ERROR);
  ASSERT_EQ(w->influence->count, 2);
  EXPECT_EQ(w->influence->entries[0].record->falloff, 0.5f);
  const InfluenceEntry& b = w->influence->entries[1];
  EXPECT_STREQ(b.boneName, "B");
  // The header was read in full, so falloff and selected are taken over, but the vertex count
  // stays 0: a count without its bits would let later reads run past the record.
  EXPECT_EQ(b.record->vertexCount, 0u);
  EXPECT_EQ(b.record->falloff, 0.75f);
  EXPECT_EQ(b.record->selected, 1);
}

TEST_F(WarpIoTest, HugeCountsFailWithoutABigAllocation) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  {
    // The watch sees the loader's own allocations.
    AllocationWatch watch;
    // Proves that the watch sees what createInfluenceTable allocates. If it saw nothing, the upper
    // limit checked below would hold for no reason.
    std::unique_ptr<InfluenceTable> t = createInfluenceTable(1000);
    EXPECT_GE(watch.largest(), 1000 * sizeof(InfluenceEntry));
    t.reset();
  }
  // The first three payloads claim more entries than they hold, down to the near miss of 2
  // entries, 544 bytes, with 272 present. The last two claim too many vertices; 80000000 would
  // need 10000000 bytes of bits.
  const struct {
    const char* what;
    Bytes payload;
  } cases[] = {
      {"entry count", PayloadBuilder().i32(INT32_MAX).entry("A", 1, 1, 0, 0).bytes()},
      {"entry count", PayloadBuilder().i32(1000000).entry("A", 1, 1, 0, 0).bytes()},
      {"entry count", PayloadBuilder().i32(2).entry("A", 1, 1, 0, 0).bytes()},
      {"vertex count", PayloadBuilder().i32(1).entry("A", 1, 1, 0, 0xFFFFFFFFu).byte(1).bytes()},
      {"vertex count", PayloadBuilder().i32(1).entry("A", 1, 1, 0, 80000000u).bytes()},
  };
  for (const auto& k : cases) {
    auto* w = new SkelvaneWarp;
    // The input is built before the watch starts, so that its own copies are not measured. This is
    // why the test does not go through load, and why it deletes the object itself.
    MemoryLoad in({{CHUNK_INFLUENCE, k.payload}, nameChunk("Body")});
    AllocationWatch watch;
    EXPECT_EQ(w->Load(&in), IO_ERROR) << k.what;
    EXPECT_LT(watch.largest(), size_t(64 * 1024)) << k.what;
    EXPECT_STREQ(w->boundNodeName, "") << k.what;
    // An entry count that cannot fit must not size the table. The vertex count cases get as far as
    // their single entry.
    EXPECT_LE(w->influence->count, 1) << k.what;
    w->DeleteMe();
  }
}

}  // namespace
