/*
 * Builds influence records and a table of them in memory, changes them through the library's
 * functions and compares the results field by field or as whole blocks of bytes. A record is a
 * fixed header followed by one exclusion bit per vertex, and a table entry pairs a bone's name
 * with the record it owns. Bones reach the table by name alone, so the node class here supplies
 * little more than a name. The editing path under test is to copy a bone's record out, resize and
 * change the copy, then store it back under the same node. Many checks take a snapshot before a
 * call that must change nothing and compare it afterwards.
 */
#include "deform/influence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/inode.h"

using namespace skelvane;

namespace {

// A bone node as far as the influence table cares: only its name.
class NamedNode : public INode {
 public:
  explicit NamedNode(std::string name) : name_(std::move(name)) {}

  // The pointer leads into name_, so it holds only until the next SetName or the end of the node.
  const char* GetName() override { return name_.c_str(); }
  void SetName(const char* name) override { name_ = name; }
  INode* GetParentNode() override { return nullptr; }
  int NumberOfChildren() override { return 0; }
  INode* GetChildNode(int) override { return nullptr; }
  bool IsRootNode() override { return false; }
  Object* GetObjectRef() override { return nullptr; }
  const ObjectState& EvalWorldState(TimeValue, bool) override { return state_; }
  Matrix3 GetNodeTM(TimeValue, Interval*) override { return Matrix3(true); }
  Matrix3 GetObjectTM(TimeValue, Interval*) override { return Matrix3(true); }
  Matrix3 GetObjectTMBeforeWarps(TimeValue, Interval*) override { return Matrix3(true); }
  Matrix3 GetObjectTMAfterWarps(TimeValue, Interval*) override { return Matrix3(true); }
  bool IsHidden() override { return false; }
  bool Selected() override { return false; }
  bool IsFrozen() override { return false; }
  void Hide(bool) override {}

 private:
  std::string name_;
  ObjectState state_;
};

// The length comes from the record's own vertexCount, so the pointer must not be null, and
// snapshots taken before and after a resize may differ in length. A record of 10 vertices gives 18
// bytes.
std::vector<unsigned char> blockBytes(const BoneInfluence* r) {
  const auto* p = reinterpret_cast<const unsigned char*>(r);
  return {p, p + influenceSize(r->vertexCount)};
}

std::vector<unsigned char> blockBytes(const InfluenceRecord& r) { return blockBytes(r.get()); }

// The assertion keeps the reads below off a null pointer, but it leaves only this helper: the
// calling test carries on after it.
void expectDefaultHeader(const BoneInfluence* r, uint32_t n) {
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->falloff, 1.0f);
  EXPECT_EQ(r->strength, 1.0f);
  EXPECT_EQ(r->selected, 0);
  EXPECT_EQ(r->vertexCount, n);
}
void expectDefaultHeader(const InfluenceRecord& r, uint32_t n) { expectDefaultHeader(r.get(), n); }

// ---- records ---------------------------------------------------------------

TEST(InfluenceRecord, SizeCoversHeaderAndBitBytesWithASpareByteForNoVertices) {
  // The header takes 16 bytes and every started group of eight vertices one more, with at least
  // one in all. So 9 vertices give 16 + 2 = 18 and 1000 give 16 + 125 = 141, while 0 still gives
  // 17.
  const struct {
    uint32_t n;
    size_t size;
  } cases[] = {{0, 17}, {1, 17}, {8, 17}, {9, 18}, {16, 18}, {17, 19}, {1000, 141}};
  for (const auto& c : cases) EXPECT_EQ(influenceSize(c.n), c.size) << "n = " << c.n;
}

TEST(InfluenceRecord, NewRecordHasDefaultsAndNoExclusions) {
  InfluenceRecord r = newInfluence(20);
  expectDefaultHeader(r, 20);
  for (int v = 0; v < 20; ++v) EXPECT_FALSE(isExcluded(r, v)) << v;
  // Looks at the raw bytes as well, because 20 vertices leave four spare bits in the third byte
  // that isExcluded does not report.
  for (size_t b = 0; b < exclusionByteCount(20); ++b) EXPECT_EQ(influenceBits(r.get())[b], 0) << b;

  InfluenceRecord empty = newInfluence(0);
  expectDefaultHeader(empty, 0);
}

TEST(InfluenceRecord, StoredBytesAreHeaderThenExclusionBits) {
  InfluenceRecord r = newInfluence(10);
  r->falloff = 0.5f;
  r->strength = 2.0f;
  r->selected = 1;
  setExcluded(r, 0, true);
  setExcluded(r, 9, true);
  // Vertex v has bit v % 8, counted from the lowest, of byte v / 8: vertex 0 gives 0x01 in the
  // first byte and vertex 9 gives 0x02 in the second. The numbers are spelled low byte first, so
  // the comparison assumes a little-endian machine.
  const unsigned char expected[] = {
      0x00, 0x00, 0x00, 0x3F,  // 0.5f
      0x00, 0x00, 0x00, 0x40,  // 2.0f
      0x01, 0x00, 0x00, 0x00,  // selected
      0x0A, 0x00, 0x00, 0x00,  // 10 vertices
      0x01, 0x02,              // vertices 0 and 9
  };
  // Asserted before the memcmp, which would otherwise read past the end of a shorter block.
  ASSERT_EQ(influenceSize(10), sizeof expected);
  EXPECT_EQ(std::memcmp(r.get(), expected, sizeof expected), 0);
}

TEST(InfluenceRecord, SetAndClearTouchOnlyTheirBit) {
  InfluenceRecord r = newInfluence(24);
  setExcluded(r, 13, true);
  EXPECT_TRUE(isExcluded(r, 13));
  // Vertex 13 is 8 + 5, so it is bit 5 of the second byte, 0x20. Vertex 12 is its neighbour at bit
  // 4, 0x10, which must outlive the clearing of 13.
  EXPECT_EQ(influenceBits(r.get())[1], 0x20);
  setExcluded(r, 12, true);
  setExcluded(r, 13, false);
  EXPECT_FALSE(isExcluded(r, 13));
  EXPECT_TRUE(isExcluded(r, 12));
  EXPECT_EQ(influenceBits(r.get())[0], 0);
  EXPECT_EQ(influenceBits(r.get())[1], 0x10);
  EXPECT_EQ(influenceBits(r.get())[2], 0);
}

TEST(InfluenceRecord, VerticesOutsideTheCountAreNeverExcludedNorWritten) {
  InfluenceRecord r = newInfluence(10);
  // Bits beyond the count in the last byte carry no meaning and must not read as exclusions.
  influenceBits(r.get())[1] = 0xFC;
  const std::vector<unsigned char> before = blockBytes(r);

  // Vertices 10, 12 and 15 fall on bits that 0xFC has set in the second byte, so only a check
  // against the count makes them read as false. Writing true and then false would leave such a bit
  // cleared if the write got through, and the comparison below would show it.
  for (int64_t v : {int64_t(10), int64_t(12), int64_t(15), int64_t(-1), int64_t(1) << 40}) {
    EXPECT_FALSE(isExcluded(r, v)) << v;
    setExcluded(r, v, true);
    setExcluded(r, v, false);
  }
  EXPECT_EQ(blockBytes(r), before);
}

TEST(InfluenceRecord, NoRecordReadsAsNoExclusionAndIgnoresWrites) {
  EXPECT_FALSE(isExcluded(nullptr, 0));
  setExcluded(nullptr, 0, true);

  InfluenceRecord made;
  // An empty handle is a valid start for a resize: it receives a new record with the default
  // header and no exclusions.
  ASSERT_TRUE(resizeInfluence(made, 9));
  expectDefaultHeader(made, 9);
  EXPECT_FALSE(isExcluded(made, 8));

  // Copying no record gives a default one without vertices, not an empty handle, so a caller can
  // go straight on to edit it.
  InfluenceRecord copied = copyInfluence(nullptr);
  expectDefaultHeader(copied, 0);
}

TEST(InfluenceRecord, CopyIsASeparateBlockWithTheSameBytes) {
  InfluenceRecord r = newInfluence(17);
  r->falloff = 3.0f;
  r->selected = 1;
  setExcluded(r, 16, true);
  InfluenceRecord c = copyInfluence(r.get());
  ASSERT_TRUE(c);
  EXPECT_NE(c.get(), r.get());
  EXPECT_EQ(blockBytes(c), blockBytes(r));
  // The change is made in the copy and looked for in the original, which would show it if the two
  // shared their bits.
  setExcluded(c, 16, false);
  EXPECT_TRUE(isExcluded(r, 16));
}

// ---- resizing --------------------------------------------------------------

struct GrowCase {
  // Vertex counts before and after the resize.
  uint32_t from, to;
};

class InfluenceGrow : public testing::TestWithParam<GrowCase> {};

// Every old vertex excluded and every spare bit of the old last byte set
// directly: growing must keep the former and clear the latter.
TEST_P(InfluenceGrow, KeepsOldBitsAndClearsAddedOnesEvenOverStaleBits) {
  const GrowCase c = GetParam();
  InfluenceRecord r = newInfluence(c.from);
  r->falloff = 0.75f;
  r->strength = 1.5f;
  r->selected = 1;
  for (uint32_t v = 0; v < c.from; ++v) setExcluded(r, v, true);
  // Index of the last byte in use: 11 vertices give 10 / 8 = 1. Zero is handled apart because 0 -
  // 1 would wrap round in unsigned arithmetic; byte 0 exists even then, as the spare byte of an
  // empty record.
  const size_t last = c.from == 0 ? 0 : (c.from - 1) / 8;
  influenceBits(r.get())[last] = 0xFF;

  ASSERT_TRUE(resizeInfluence(r, c.to));
  EXPECT_EQ(r->vertexCount, c.to);
  EXPECT_EQ(r->falloff, 0.75f);
  EXPECT_EQ(r->strength, 1.5f);
  EXPECT_EQ(r->selected, 1);
  // From 5 to 20, vertices 5 to 7 lie in the old byte that was set to 0xFF and 8 to 19 in added
  // bytes; both groups must read as not excluded.
  for (uint32_t v = 0; v < c.to; ++v) EXPECT_EQ(isExcluded(r, v), v < c.from) << "vertex " << v;
}

// The pairs 3 to 6 and 1 to 2 stay within one byte, 8 to 9 and 16 to 17 start a new byte after a
// full one, 0 to 9 begins from the spare byte, and the rest cross from a partly used byte into
// further ones.
INSTANTIATE_TEST_SUITE_P(Counts, InfluenceGrow,
                         testing::Values(GrowCase{5, 20}, GrowCase{3, 6}, GrowCase{8, 9}, GrowCase{0, 9},
                                         GrowCase{1, 2}, GrowCase{11, 30}, GrowCase{16, 17},
                                         GrowCase{7, 64}));

TEST(InfluenceResize, GrowAndShrinkBackKeepTheFirstVertices) {
  InfluenceRecord r = newInfluence(5);
  setExcluded(r, 0, true);
  setExcluded(r, 2, true);
  setExcluded(r, 4, true);

  ASSERT_TRUE(resizeInfluence(r, 20));
  for (int v = 0; v < 20; ++v) EXPECT_EQ(isExcluded(r, v), v == 0 || v == 2 || v == 4) << v;

  ASSERT_TRUE(resizeInfluence(r, 5));
  EXPECT_EQ(r->vertexCount, 5u);
  for (int v = 0; v < 5; ++v) EXPECT_EQ(isExcluded(r, v), v % 2 == 0) << v;
}

TEST(InfluenceResize, ShrinkKeepsRemainingBitsAndRegrowingClearsTheDroppedOnes) {
  InfluenceRecord r = newInfluence(20);
  for (int v = 0; v < 20; ++v) setExcluded(r, v, true);

  ASSERT_TRUE(resizeInfluence(r, 5));
  for (int v = 0; v < 5; ++v) EXPECT_TRUE(isExcluded(r, v)) << v;
  // Vertex 5 was excluded and its bit belongs to the byte that is kept, but it now lies outside
  // the count.
  EXPECT_FALSE(isExcluded(r, 5));

  ASSERT_TRUE(resizeInfluence(r, 20));
  // Vertices 5 to 7 share the kept byte with 0 to 4, so their old exclusions would come back here
  // unless a resize cleared them.
  for (int v = 0; v < 20; ++v) EXPECT_EQ(isExcluded(r, v), v < 5) << v;

  ASSERT_TRUE(resizeInfluence(r, 0));
  EXPECT_EQ(r->vertexCount, 0u);
  EXPECT_FALSE(isExcluded(r, 0));
}

TEST(InfluenceResize, SameCountReturnsTheRecordUnchanged) {
  InfluenceRecord r = newInfluence(12);
  setExcluded(r, 3, true);
  // 0xF8 sets bits 3 to 7 of the second byte, which are vertex 11, the last one in the count, and
  // the four spare places 12 to 15.
  influenceBits(r.get())[1] = 0xF8;  // spare bits stay as they are too
  const std::vector<unsigned char> before = blockBytes(r);
  const BoneInfluence* block = r.get();
  EXPECT_TRUE(resizeInfluence(r, 12));
  // The block must not move when the count stays the same, so raw pointers to the record remain
  // valid over such a call.
  EXPECT_EQ(r.get(), block);
  EXPECT_EQ(blockBytes(r), before);
}

// ---- the table -------------------------------------------------------------

class InfluenceTableTest : public testing::Test {
 protected:
  // Entries named as given, each with a record of `vertices` vertices whose
  // falloff is its index, so records can be told apart.
  void build(std::initializer_list<const char*> names, uint32_t vertices = 0) {
    table = createInfluenceTable(int32_t(names.size()));
    ASSERT_NE(table, nullptr);
    int i = 0;
    for (const char* name : names) {
      InfluenceEntry& e = table->entries[i];
      setEntryName(&e, name);
      ASSERT_TRUE(resizeInfluence(e.record, vertices));
      e.record->falloff = float(i);
      ++i;
    }
  }
  // The contents of every record in table order. Together with pointersOf it shows whether a call
  // left the table alone: this one catches changed bytes, the other a block that was replaced by
  // an equal one.
  std::vector<std::vector<unsigned char>> recordBytes() const {
    std::vector<std::vector<unsigned char>> all;
    for (int i = 0; i < table->count; ++i) all.push_back(blockBytes(table->entries[i].record.get()));
    return all;
  }
  static std::vector<const BoneInfluence*> pointersOf(const InfluenceTable* t) {
    std::vector<const BoneInfluence*> all;
    for (int i = 0; i < t->count; ++i) all.push_back(t->entries[i].record.get());
    return all;
  }
  std::unique_ptr<InfluenceTable> table;
};

TEST_F(InfluenceTableTest, CreateMakesUnnamedEntriesWithEmptyRecords) {
  table = createInfluenceTable(3);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->count, 3);
  ASSERT_NE(table->entries.data(), nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table->entries[i].boneName[0], '\0') << i;
    expectDefaultHeader(table->entries[i].record.get(), 0);
  }
  // Each entry owns a block of its own; a shared one would let an edit for one bone reach another.
  EXPECT_NE(table->entries[0].record.get(), table->entries[1].record.get());
}

TEST_F(InfluenceTableTest, EmptyTableFindsNothing) {
  table = createInfluenceTable(0);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->count, 0);
  EXPECT_EQ(findEntry(table.get(), "Bone"), -1);
  EXPECT_EQ(findEntry(nullptr, "Bone"), -1);
  NamedNode bone("Bone");
  EXPECT_EQ(lookupInfluence(table.get(), &bone), nullptr);
}

TEST_F(InfluenceTableTest, EmptyingFreesEntriesAndZeroesTheCount) {
  build({"A", "B"}, 40);
  emptyInfluenceTable(table.get());
  EXPECT_EQ(table->count, 0);
  // The entry storage itself goes, not just the count, while the table object stays usable for the
  // search that follows.
  EXPECT_EQ(table->entries.data(), nullptr);
  EXPECT_EQ(findEntry(table.get(), "A"), -1);
}

TEST_F(InfluenceTableTest, FindEntryMatchesWholeCaseSensitiveNamesFromTheLastDown) {
  build({"Arm", "Leg", "Arm", ""});
  // Both "Ar" and "Arms" are tried so that a prefix match in either direction would fail. "Arm"
  // stands at 0 and 2 and must give 2. The empty name finds nothing although entry 3 has it,
  // because an entry without a name counts as unused.
  const struct {
    const char* name;
    int index;
  } cases[] = {{"Arm", 2}, {"Leg", 1}, {"arm", -1}, {"Ar", -1}, {"Arms", -1}, {"", -1}, {"Neck", -1}};
  for (const auto& c : cases) EXPECT_EQ(findEntry(table.get(), c.name), c.index) << '"' << c.name << '"';
}

TEST_F(InfluenceTableTest, ReleasedEntryIsSkippedButKeepsItsRecord) {
  build({"Arm", "Leg", "Arm"}, 8);
  BoneInfluence* kept = table->entries[2].record.get();
  setExcluded(kept, 7, true);
  const std::vector<unsigned char> keptBytes = blockBytes(kept);

  // With the last "Arm" released, the search falls through to the earlier one at 0; once that is
  // released too, no entry answers to the name.
  releaseEntry(table.get(), 2);
  EXPECT_EQ(findEntry(table.get(), "Arm"), 0);
  releaseEntry(table.get(), 0);
  EXPECT_EQ(findEntry(table.get(), "Arm"), -1);

  NamedNode arm("Arm");
  EXPECT_EQ(lookupInfluence(table.get(), &arm), nullptr);
  // A bone without an entry still gets a default record to edit. The store below then finds no
  // entry for it and must not fall back on a released one.
  InfluenceRecord edit = copyInfluenceOf(table.get(), &arm);
  expectDefaultHeader(edit, 0);
  ASSERT_TRUE(resizeInfluence(edit, 8));
  edit->falloff = 9.0f;
  storeInfluence(table.get(), &arm, edit);

  EXPECT_EQ(table->entries[2].record.get(), kept);
  EXPECT_EQ(blockBytes(kept), keptBytes);
  // Still the index that build wrote as falloff, not the 9 of the edited copy.
  EXPECT_EQ(table->entries[0].record->falloff, 0.0f);
  EXPECT_EQ(findEntry(table.get(), "Leg"), 1);
}

TEST_F(InfluenceTableTest, ReleaseOutsideTheTableChangesNothing) {
  build({"A", "B"});
  // One step outside either end of a table of two, then no table at all.
  releaseEntry(table.get(), -1);
  releaseEntry(table.get(), 2);
  releaseEntry(nullptr, 0);
  EXPECT_EQ(findEntry(table.get(), "A"), 0);
  EXPECT_EQ(findEntry(table.get(), "B"), 1);
}

TEST_F(InfluenceTableTest, LookupGivesTheStoredRecordAndCopyAnOwnedOne) {
  build({"Hip", "Knee"}, 16);
  setExcluded(table->entries[1].record.get(), 15, true);
  NamedNode knee("Knee");

  // The lookup hands out the table's own block, which the table goes on owning; the copy below is
  // a separate block that belongs to the caller.
  EXPECT_EQ(lookupInfluence(table.get(), &knee), table->entries[1].record.get());
  InfluenceRecord copy = copyInfluenceOf(table.get(), &knee);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), table->entries[1].record.get());
  EXPECT_EQ(blockBytes(copy), blockBytes(table->entries[1].record.get()));

  // Without a table or a node the handle comes back empty, unlike an unknown bone, which gets a
  // default record.
  EXPECT_FALSE(copyInfluenceOf(nullptr, &knee));
  EXPECT_FALSE(copyInfluenceOf(table.get(), nullptr));
}

TEST_F(InfluenceTableTest, UnknownBoneGetsAnEmptyCopyAndStoringItDropsIt) {
  build({"Hip", "Knee"}, 16);
  // Bytes and addresses are both taken, so the dropped store can neither edit a record in place
  // nor swap one without being noticed.
  const auto bytes = recordBytes();
  const auto pointers = pointersOf(table.get());
  NamedNode foot("Foot");

  EXPECT_EQ(lookupInfluence(table.get(), &foot), nullptr);
  InfluenceRecord r = copyInfluenceOf(table.get(), &foot);
  expectDefaultHeader(r, 0);
  ASSERT_TRUE(resizeInfluence(r, 16));
  setExcluded(r, 1, true);
  storeInfluence(table.get(), &foot, r);

  EXPECT_EQ(table->count, 2);
  EXPECT_EQ(pointersOf(table.get()), pointers);
  EXPECT_EQ(recordBytes(), bytes);
}

TEST_F(InfluenceTableTest, EqualNamesUseTheLaterEntry) {
  build({"Spine", "Spine"}, 4);
  NamedNode spine("Spine");
  EXPECT_EQ(lookupInfluence(table.get(), &spine), table->entries[1].record.get());

  InfluenceRecord r = copyInfluenceOf(table.get(), &spine);
  EXPECT_EQ(r->falloff, 1.0f);
  r->strength = 4.0f;
  // The store picks its entry as the lookup does, from the end, so the earlier entry of the same
  // name keeps its strength.
  storeInfluence(table.get(), &spine, r);
  EXPECT_EQ(table->entries[1].record->strength, 4.0f);
  EXPECT_EQ(table->entries[0].record->strength, 1.0f);
}

TEST_F(InfluenceTableTest, RenamedNodeNoLongerFindsItsRecord) {
  build({"Elbow"}, 4);
  NamedNode elbow("Elbow");
  elbow.SetName("Elbow.L");
  EXPECT_EQ(lookupInfluence(table.get(), &elbow), nullptr);
  // The name is read from the node at the time of the call. "Elbow.L" matches no entry, so the
  // record of 50 vertices is dropped and the entry keeps its 4.
  storeInfluence(table.get(), &elbow, newInfluence(50));
  EXPECT_EQ(table->entries[0].record->vertexCount, 4u);
}

struct StoreCase {
  // Vertex counts of the record already in the entry and of the one stored over it.
  uint32_t stored, given;
};

class InfluenceStore : public testing::TestWithParam<StoreCase> {};

// The entry's record takes the given record's size and every byte of it.
TEST_P(InfluenceStore, EntryRecordBecomesTheGivenRecord) {
  const StoreCase c = GetParam();
  std::unique_ptr<InfluenceTable> table = createInfluenceTable(2);
  ASSERT_NE(table, nullptr);
  setEntryName(&table->entries[0], "Wrist");
  setEntryName(&table->entries[1], "Hand");
  ASSERT_TRUE(resizeInfluence(table->entries[1].record, c.stored));
  // Every old bit is set, so one left over from the earlier record would differ from the pattern
  // of every third vertex given below.
  for (uint32_t v = 0; v < c.stored; ++v) setExcluded(table->entries[1].record.get(), v, true);
  const std::vector<unsigned char> other = blockBytes(table->entries[0].record.get());

  NamedNode hand("Hand");
  InfluenceRecord r = copyInfluenceOf(table.get(), &hand);
  ASSERT_TRUE(resizeInfluence(r, c.given));
  r->falloff = 0.25f;
  r->strength = 3.5f;
  r->selected = 1;
  for (uint32_t v = 0; v < c.given; ++v) setExcluded(r, v, v % 3 == 0);
  // Taken before the store, so the comparison does not depend on what the call leaves in r.
  const std::vector<unsigned char> expected = blockBytes(r);
  storeInfluence(table.get(), &hand, r);

  const BoneInfluence* stored = table->entries[1].record.get();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->vertexCount, c.given);
  EXPECT_EQ(blockBytes(stored), expected);
  EXPECT_EQ(blockBytes(table->entries[0].record.get()), other);
}

// Covers growing, the same size, shrinking, a record without vertices and a growth over many
// bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, InfluenceStore,
                         testing::Values(StoreCase{0, 20}, StoreCase{20, 20}, StoreCase{20, 4}, StoreCase{9, 0},
                                         StoreCase{3, 300}));

TEST(InfluenceStoreWithoutTarget, LeavesTheRecordToTheCaller) {
  NamedNode bone("Bone");
  InfluenceRecord r = newInfluence(3);
  storeInfluence(nullptr, &bone, r);
  std::unique_ptr<InfluenceTable> table = createInfluenceTable(1);
  ASSERT_NE(table, nullptr);
  setEntryName(&table->entries[0], "Bone");
  storeInfluence(table.get(), nullptr, r);
  // A store without a record is ignored like one without a table or a node: the entry keeps its
  // default record and does not end up with none.
  storeInfluence(table.get(), &bone, InfluenceRecord());
  expectDefaultHeader(table->entries[0].record.get(), 0);
  // Still the caller's: it can be stored now.
  setExcluded(r, 2, true);
  storeInfluence(table.get(), &bone, r);
  EXPECT_TRUE(isExcluded(table->entries[0].record.get(), 2));
}

// ---- entry names -----------------------------------------------------------

TEST(InfluenceEntryName, ShortNameIsCopiedWithTheRestCleared) {
  InfluenceEntry e;
  // Filled with a visible character first, so that bytes the function leaves untouched would show
  // after the name.
  std::memset(e.boneName, 'x', sizeof e.boneName);
  setEntryName(&e, "Thigh");
  EXPECT_STREQ(e.boneName, "Thigh");
  for (size_t i = 5; i < sizeof e.boneName; ++i) ASSERT_EQ(e.boneName[i], '\0') << i;
}

TEST(InfluenceEntryName, LongNameIsCutTo255CharactersAndStillFound) {
  std::unique_ptr<InfluenceTable> table = createInfluenceTable(1);
  ASSERT_NE(table, nullptr);
  // 260 characters, of which the cut keeps the 250 letters and "01234".
  const std::string longName = std::string(250, 'b') + "0123456789";
  setEntryName(&table->entries[0], longName.c_str());
  EXPECT_EQ(std::strlen(table->entries[0].boneName), 255u);
  EXPECT_EQ(std::string(table->entries[0].boneName), longName.substr(0, 255));

  // The name searched for is held to the same 255 characters as the stored one, so the full name
  // and its first 255 characters both match. With 254 it is a different, shorter name.
  EXPECT_EQ(findEntry(table.get(), longName.c_str()), 0);
  EXPECT_EQ(findEntry(table.get(), longName.substr(0, 255).c_str()), 0);
  EXPECT_EQ(findEntry(table.get(), longName.substr(0, 254).c_str()), -1);
  NamedNode bone(longName);
  EXPECT_EQ(lookupInfluence(table.get(), &bone), table->entries[0].record.get());
}

}  // namespace
