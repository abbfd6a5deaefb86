// A PRX import with each of its allocations failing in turn: every failure
// ends in one of the outcomes the import promises, nothing leaks, and what it
// keeps of the file is all or, for a single bone, nothing of that bone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "deform/parallel_pieces.h"
#include "prx/prxfile.h"
#include "prx_fixture.h"
#include "support/allocation_watch.h"

using namespace skelvane;

namespace {

constexpr TimeValue kMaster = 20 * TICKS_PER_FRAME;
constexpr const char* ALLOCATION_ERROR = "Allocation error|Can't allocate memory for current operation";

// What an import may change, by names, so that objects of two scenes compare.
struct EntryImage {
  std::string name;
  float falloff, strength;
  int32_t selected;
  std::vector<unsigned char> bits;  // the vertex count's exclusion bytes
  bool operator==(const EntryImage&) const = default;
};
struct ImportImage {
  std::vector<std::string> bones;
  std::vector<EntryImage> entries;
  int masterFrame;
  bool operator==(const ImportImage&) const = default;
};

// Three bones of the scene, a list of two of them with a changed record, and a
// file listing all three with values none of them has yet.
class PrxWorld : public PrxTest {
 public:
  explicit PrxWorld(bool withMesh) {
    a = box("A", {-10, 0, 0});
    b = box("B", {0, 0, 0});
    c = box("C", {10, 0, 0}, 2.0f);
    setBones({c, a}, 4);
    record(c)->falloff = 0.3f;
    setExcluded(record(c), 2, true);
    warp->paramBlock->SetValue(PARAM_MASTER_FRAME, 0, kMaster);
    // One vertex deep inside each bone and one beside A, so every zone holds a vertex.
    if (withMesh) boundMesh({{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {-10.5f, 0, 0}});
    PrxImage im;
    im.bones = {{"B", 6.0f, 0.25f, {1, 1.5f, 1}, 1}, {"A", 1.0f, 3.0f, {1, 1, 1}, 0}, {"C", 8.0f, 1.5f, {2, 2, 2}, 7}};
    im.exclusions = {{0, 1}, {2, 0}, {1, 2}};
    path = write("walk.prx", im.bytes());
  }
  void TestBody() override {}
  using PrxTest::import;
  using PrxTest::shown;

  ImportImage now() {
    ImportImage im{{}, {}, warp->paramBlock->GetInt(PARAM_MASTER_FRAME)};
    for (INode* bone : bones()) im.bones.push_back(bone ? bone->GetName() : "");
    for (int i = 0; i < warp->influence->count; ++i) {
      const InfluenceEntry& e = warp->influence->entries[i];
      const BoneInfluence* r = e.record.get();
      const unsigned char* bits = influenceBits(r);
      im.entries.push_back({e.boneName, r->falloff, r->strength, r->selected,
                            {bits, bits + exclusionByteCount(r->vertexCount)}});
    }
    return im;
  }

  scene::Node *a, *b, *c;
  std::string path;
};

struct ImportRun {
  bool imported;
  std::vector<std::string> shown;
  ImportImage before, after;
  bool failed;
  size_t failedSize;
  size_t outstanding;
};

// One import in a scene of its own, made and destroyed inside the watch, with
// the n-th counted request refused (none for 0).
ImportRun runImport(bool withMesh, size_t n, size_t* counted = nullptr) {
  ImportRun run{};
  AllocationWatch watch;
  {
    PrxWorld world(withMesh);
    {
      AllocationWatch::Aside aside;
      run.before = world.now();
    }
    watch.failCounted(n);
    run.imported = world.import(world.path);
    if (counted) *counted = watch.counted();
    run.failed = watch.failureHappened();
    run.failedSize = watch.failedSize();
    watch.failCounted(0);
    AllocationWatch::Aside aside;
    run.shown = world.shown();
    run.after = world.now();
  }
  run.outstanding = watch.outstanding();
  return run;
}

// How a failing run's entry may differ from the full import's: it did not get
// the file's values (the copy to set them was not had), or no exclusion set
// (the copy to resize, or its resizing, was not had).
enum class Loss { None, Values, Exclusions, Other };

Loss entryLoss(const EntryImage& got, const EntryImage& full) {
  if (got == full) return Loss::None;
  if (got.name != full.name) return Loss::Other;
  if (got.bits == full.bits && got.falloff == 1.0f && got.strength == 1.0f && got.selected == 0) return Loss::Values;
  if (got.falloff == full.falloff && got.strength == full.strength && got.selected == full.selected &&
      got.bits.empty())
    return Loss::Exclusions;
  return Loss::Other;
}

// The losses of a run's result against the full import; Other when the bones,
// the names or the master frame differ.
std::vector<Loss> losses(const ImportImage& got, const ImportImage& full) {
  if (got.bones != full.bones || got.masterFrame != full.masterFrame || got.entries.size() != full.entries.size())
    return {Loss::Other};
  std::vector<Loss> found;
  for (size_t i = 0; i < got.entries.size(); ++i)
    if (Loss l = entryLoss(got.entries[i], full.entries[i]); l != Loss::None) found.push_back(l);
  return found;
}

ImportImage withoutExclusions(ImportImage im) {
  for (EntryImage& e : im.entries) e.bits.clear();
  return im;
}

class PrxAllocationWalk : public ::testing::TestWithParam<bool> {};

TEST_P(PrxAllocationWalk, EveryFailingAllocationEndsInAPromisedOutcome) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  const bool withMesh = GetParam();
  // The first import of the binary settles what stays allocated for good, and
  // so does the thread pool's count, which a deformation without kept
  // weights asks for.
  parallelSlots();
  runImport(withMesh, 0);
  size_t count = 0;
  const ImportRun full = runImport(withMesh, 0, &count);
  ASSERT_TRUE(full.imported);
  ASSERT_EQ(full.outstanding, 0u);
  const std::vector<std::string> fullMessages =
      withMesh ? std::vector<std::string>{} : std::vector<std::string>{NO_BOUND_NODE};
  ASSERT_EQ(full.shown, fullMessages);
  ASSERT_EQ(full.after.bones, (std::vector<std::string>{"B", "A", "C"}));
  // With the mesh every bone has its exclusion set.
  for (const EntryImage& e : full.after.entries) EXPECT_EQ(e.bits.size(), withMesh ? 1u : 0u);
  ASSERT_GT(count, 8u);

  std::set<std::string> seen;
  for (size_t n = 1; n <= count; ++n) {
    SCOPED_TRACE("request " + std::to_string(n) + " of " + std::to_string(count));
    const ImportRun r = runImport(withMesh, n);
    ASSERT_TRUE(r.failed);
    EXPECT_EQ(r.outstanding, 0u) << "blocks leaked";
    ASSERT_FALSE(r.shown.empty() && !r.imported);
    if (!r.imported) {
      // Refused before anything changed: the records or matrix (93, then the
      // file error) or the new table (93 alone) could not be had.
      EXPECT_EQ(r.after, r.before);
      EXPECT_EQ(r.shown.front(), ALLOCATION_ERROR);
      if (r.shown.size() == 2) {
        EXPECT_TRUE(r.failedSize == sizeof(PrxBoneRecord) * 3 || r.failedSize == 9) << r.failedSize;
        EXPECT_EQ(r.shown[1].rfind("Error in file|", 0), 0u) << r.shown[1];
        seen.insert("read");
      } else {
        EXPECT_EQ(r.shown.size(), 1u);
        seen.insert("table");
      }
      continue;
    }
    if (withMesh && r.shown == std::vector<std::string>{EXCLUSIONS_FAILED}) {
      // The zones could not be had: bones, table and master frame, no exclusions.
      EXPECT_EQ(r.after, withoutExclusions(full.after));
      seen.insert("zones");
      continue;
    }
    if (!withMesh && r.shown.empty()) {
      // The warning's own buffer: the import itself is whole.
      EXPECT_EQ(r.failedSize, size_t(2048));
      EXPECT_EQ(r.after, full.after);
      seen.insert("message");
      continue;
    }
    EXPECT_EQ(r.shown, fullMessages);
    const std::vector<Loss> lost = losses(r.after, full.after);
    EXPECT_LE(lost.size(), 1u);
    for (Loss l : lost) {
      EXPECT_NE(l, Loss::Other);
      seen.insert(l == Loss::Values ? "values" : "exclusions");
    }
    if (lost.empty()) seen.insert("whole");
  }
  std::set<std::string> expected{"read", "table", "values"};
  expected.insert(withMesh ? "zones" : "message");
  if (withMesh) expected.insert("exclusions");
  for (const std::string& what : expected) EXPECT_TRUE(seen.count(what)) << "no failure reached: " << what;
}

INSTANTIATE_TEST_SUITE_P(BoundNode, PrxAllocationWalk, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "WithMesh" : "WithoutMesh"; });

}  // namespace
