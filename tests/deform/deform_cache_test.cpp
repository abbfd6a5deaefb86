// The binding's cache of weights: kept while nothing they depend on changes,
// weighed again after any change of an input, and never a different result
// from an evaluation without them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "deform/vertexpass.h"
#include "mixed_rig.h"

using namespace skelvane;

namespace {

int64_t blocksOf(const MixedRig& rig) { return static_cast<int64_t>(blockCount(static_cast<int>(rig.verts.size()))); }

struct Change {
  std::string name;
  std::function<void(MixedRig&, DeformCache&)> apply;
  bool oneBlock;       // only the block of the changed vertex is weighed again
  bool changesResult;  // the deformed mesh differs after the change
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class DeformCacheChange : public ::testing::TestWithParam<Change> {};

// Weights kept at one time serve another; after the change the next
// evaluation weighs again (all blocks, or the one whose input changed) and
// gives the bits of an evaluation without kept weights, and the one after it
// blends with the new weights.
TEST_P(DeformCacheChange, NextEvaluationWeighsAgain) {
  MixedRig rig;
  DeformCache cache;
  rig.library(4 * kFrame, &cache);
  const std::vector<Point3> kept = rig.library(9 * kFrame, &cache);
  ASSERT_TRUE(sameBits(kept, rig.library(9 * kFrame)));
  ASSERT_EQ(cache.weighedBlocks(), blocksOf(rig));

  GetParam().apply(rig, cache);
  const int64_t weighedBefore = cache.weighedBlocks();
  const std::vector<Point3> changed = rig.library(9 * kFrame, &cache);
  const std::vector<Point3> expected = rig.library(9 * kFrame);
  EXPECT_TRUE(sameBits(changed, expected)) << firstDifference(changed, expected);
  if (GetParam().changesResult) {
    EXPECT_FALSE(sameBits(changed, kept)) << "the change makes no difference";
  }
  EXPECT_EQ(cache.weighedBlocks() - weighedBefore, GetParam().oneBlock ? 1 : blocksOf(rig));

  const int64_t weighedAfter = cache.weighedBlocks();
  const std::vector<Point3> later = rig.library(15 * kFrame, &cache);
  EXPECT_TRUE(sameBits(later, rig.library(15 * kFrame)));
  EXPECT_EQ(cache.weighedBlocks(), weighedAfter);
}

void moveVertex(MixedRig& r, DeformCache&) { r.verts[1234].x += 0.25f; }
void addVertex(MixedRig& r, DeformCache&) { r.verts.push_back(Point3(1, 1, 20) * r.toObject); }
void dropVertices(MixedRig& r, DeformCache&) { r.verts.resize(r.verts.size() - 9); }
void moveObject(MixedRig& r, DeformCache&) { r.toWorld = r.toWorld * TransMatrix(Point3(0, 0.5f, 0)); }
// A box turned at the master time: its frame moves, its size stays, to the bit.
void turnBoneAtMasterTime(MixedRig& r, DeformCache&) {
  auto* n = static_cast<scene::Node*>(r.skel.bones[6]);
  scene::Controller c = n->controller();
  c.setRotationKey(0, QFromAngAxis(0.3f, Point3(0, 0, 1)));
  n->setController(c);
}
void setMasterTime(MixedRig& r, DeformCache&) { r.skel.params->SetValue(PARAM_MASTER_FRAME, 0, 2 * kFrame); }
void setMinimumWidth(MixedRig& r, DeformCache&) { r.skel.params->SetValue(PARAM_MIN_WIDTH, 0, 0.5f); }
void setFalloff(MixedRig& r, DeformCache&) { r.skel.record(6)->falloff = 0.7f; }
void setStrength(MixedRig& r, DeformCache&) { r.skel.record(5)->strength = 1.5f; }
void excludeVertex(MixedRig& r, DeformCache&) { setExcluded(r.skel.record(0), 1234, true); }
void resizeRecord(MixedRig& r, DeformCache&) {
  InfluenceRecord& rec = r.skel.table->entries[2].record;
  resizeInfluence(rec, rec->vertexCount + 3);
}
void removeBone(MixedRig& r, DeformCache&) { r.skel.bones.erase(r.skel.bones.begin() + 7); }
void swapBones(MixedRig& r, DeformCache&) { std::swap(r.skel.bones[0], r.skel.bones[6]); }
void offAndOnAgain(MixedRig& r, DeformCache& cache) {
  r.skel.params->SetValue(PARAM_OFF, 0, 1);
  r.library(9 * kFrame, &cache);
  r.skel.params->SetValue(PARAM_OFF, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryInput, DeformCacheChange,
                         ::testing::Values(Change{"OnePoint", moveVertex, true, true},
                                           Change{"MorePoints", addVertex, false, true},
                                           Change{"FewerPoints", dropVertices, false, true},
                                           Change{"ObjectTransformation", moveObject, false, true},
                                           Change{"BoneFrameAtTheMasterTime", turnBoneAtMasterTime, false, true},
                                           Change{"MasterTime", setMasterTime, false, true},
                                           Change{"MinimumWidth", setMinimumWidth, false, true},
                                           Change{"Falloff", setFalloff, false, true},
                                           Change{"Strength", setStrength, false, true},
                                           Change{"Exclusion", excludeVertex, true, true},
                                           Change{"RecordOfAnotherVertexCount", resizeRecord, false, true},
                                           Change{"BoneRemoved", removeBone, false, true},
                                           Change{"BonesSwapped", swapBones, false, true},
                                           Change{"OffAndOnAgain", offAndOnAgain, false, false}),
                         [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// Exclusions switched on or off in blocks at both ends and in the middle of
// the mesh, which the threads reach in pieces of their own, and then back:
// those blocks alone are weighed again each time, with the bits of an
// evaluation without kept weights.
TEST(DeformCache, ExclusionsChangedAcrossTheMeshWeighTheirBlocksOnly) {
  MixedRig rig;
  DeformCache cache;
  rig.library(4 * kFrame, &cache);
  const int n = static_cast<int>(rig.verts.size());
  const struct {
    int bone, vertex;
  } toggled[] = {{0, 3}, {2, n / 2}, {5, n / 2 + 1}, {3, n - 1}, {7, 8 * 70 + 1}};
  // Vertices n/2 and n/2 + 1 share a block unless n/2 ends one.
  const int64_t blocks = (n / 2) % 8 == 7 ? 5 : 4;
  // Switched, then switched back: the bytes kept after the first round are
  // no longer those of the records before it.
  for (const char* round : {"switched", "switched back"}) {
    SCOPED_TRACE(round);
    for (const auto& c : toggled) {
      BoneInfluence* record = rig.skel.record(c.bone);
      setExcluded(record, c.vertex, !isExcluded(record, c.vertex));
    }
    const int64_t weighedBefore = cache.weighedBlocks();
    const std::vector<Point3> changed = rig.library(9 * kFrame, &cache);
    const std::vector<Point3> expected = rig.library(9 * kFrame);
    EXPECT_TRUE(sameBits(changed, expected)) << firstDifference(changed, expected);
    EXPECT_EQ(cache.weighedBlocks() - weighedBefore, blocks);
  }
}

// Points handed over in an array the mesh shares with its source, as the
// host hands over a base object's: the pass leaves that array as it is, an
// array that is the one of the last evaluation blends without comparing its
// points, and a point written into it since is seen all the same, because
// the write gives the source an array of its own.
TEST(DeformCache, ASharedInputStaysAsItIsAndAnEditOfItIsSeen) {
  MixedRig rig;
  DeformCache cache;
  SharedArray<Point3> input(rig.verts);
  rig.library(4 * kFrame, &cache, &input);
  EXPECT_TRUE(sameBits(std::vector<Point3>(input), rig.verts)) << "the pass wrote into its input";
  const int64_t weighedFirst = cache.weighedBlocks();
  ASSERT_EQ(weighedFirst, blocksOf(rig));

  const std::vector<Point3> again = rig.library(9 * kFrame, &cache, &input);
  EXPECT_TRUE(sameBits(again, rig.library(9 * kFrame)));
  EXPECT_EQ(cache.weighedBlocks(), weighedFirst);

  const Point3* before = std::as_const(input).data();
  input[1234].x += 0.25f;
  rig.verts[1234].x += 0.25f;
  EXPECT_NE(std::as_const(input).data(), before);
  const std::vector<Point3> edited = rig.library(9 * kFrame, &cache, &input);
  const std::vector<Point3> expected = rig.library(9 * kFrame);
  EXPECT_TRUE(sameBits(edited, expected)) << firstDifference(edited, expected);
  EXPECT_FALSE(sameBits(edited, again));
  EXPECT_EQ(cache.weighedBlocks() - weighedFirst, 1);

  // A new array of the same points is compared, and found to fit.
  SharedArray<Point3> copy(rig.verts);
  EXPECT_TRUE(sameBits(rig.library(15 * kFrame, &cache, &copy), rig.library(15 * kFrame)));
  EXPECT_EQ(cache.weighedBlocks() - weighedFirst, 1);
}

// Without records nothing but the count tells a mesh that grew by a few
// vertices in its last block from the one before.
TEST(DeformCache, PointsAddedToAMeshWithoutRecords) {
  MixedRig rig;
  emptyInfluenceTable(rig.skel.table.get());
  rig.verts.resize(rig.verts.size() / 8 * 8 + 1);
  DeformCache cache;
  rig.library(4 * kFrame, &cache);
  const size_t before = cache.bytes();
  for (int k = 0; k < 10; ++k) rig.verts.push_back(Point3(0.5f * k, 1, 12) * rig.toObject);
  const std::vector<Point3> grown = rig.library(9 * kFrame, &cache);
  EXPECT_TRUE(sameBits(grown, rig.library(9 * kFrame))) << firstDifference(grown, rig.library(9 * kFrame));
  EXPECT_EQ(cache.reusedBlocks(), 0);
  EXPECT_GT(cache.bytes(), before);
}

// The off flag: the binding's next evaluation finds nothing kept, even when
// nothing else changed.
TEST(DeformCache, EvaluationWithDeformationOffDropsTheWeights) {
  MixedRig rig;
  DeformCache cache;
  rig.library(4 * kFrame, &cache);
  ASSERT_GT(cache.bytes(), 0u);
  rig.skel.params->SetValue(PARAM_OFF, 0, 1);
  const std::vector<Point3> off = rig.library(9 * kFrame, &cache);
  EXPECT_TRUE(sameBits(off, rig.library(9 * kFrame)));
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(cache.kept(), nullptr);
}

// Past the limit nothing is kept and every evaluation weighs afresh.
TEST(DeformCache, WeightsBeyondTheLimitAreNotKept) {
  MixedRig rig;
  DeformCache small(64 * 1024);
  for (TimeValue t : {4 * kFrame, 9 * kFrame}) {
    const std::vector<Point3> result = rig.library(t, &small);
    EXPECT_TRUE(sameBits(result, rig.library(t)));
  }
  EXPECT_EQ(small.bytes(), 0u);
  EXPECT_EQ(small.weighedBlocks() + small.reusedBlocks(), 0);

  // A cache that held weights lets them go once the mesh outgrows its limit.
  DeformCache fitting(2 << 20);
  rig.library(4 * kFrame, &fitting);
  ASSERT_GT(fitting.bytes(), 0u);
  const std::vector<Point3> original = rig.verts;
  rig.verts.insert(rig.verts.end(), original.begin(), original.end());
  rig.verts.insert(rig.verts.end(), original.begin(), original.end());
  const std::vector<Point3> grown = rig.library(9 * kFrame, &fitting);
  EXPECT_TRUE(sameBits(grown, rig.library(9 * kFrame)));
  EXPECT_EQ(fitting.bytes(), 0u);
}

// One cache for meshes of two sizes in turn: each change weighs everything,
// each result is that of an evaluation without kept weights.
TEST(DeformCache, AlternatingMeshesWeighAgainEachTime) {
  MixedRig rig;
  DeformCache cache;
  const std::vector<Point3> full = rig.verts;
  std::vector<Point3> part(full.begin(), full.begin() + 1001);
  for (int round = 0; round < 3; ++round) {
    rig.verts = round % 2 ? part : full;
    const std::vector<Point3> result = rig.library((3 + round) * kFrame, &cache);
    EXPECT_TRUE(sameBits(result, rig.library((3 + round) * kFrame))) << round;
  }
  EXPECT_EQ(cache.reusedBlocks(), 0);
}

}  // namespace

namespace {

// Exclusions added round after round to every block of the first chunk of
// kept blocks, so that their lists grow and the chunk's region fills and is
// packed: each round weighs those blocks alone and gives the bits of an
// evaluation without kept weights.
TEST(DeformCache, ListsThatGrowRoundAfterRoundKeepTheirBlocks) {
  MixedRig rig;
  DeformCache cache;
  rig.library(4 * kFrame, &cache);
  const int bonesWithRecords[] = {0, 3, 4, 5, 6, 7, 8};
  int lane = 1;
  for (int bone : bonesWithRecords) {
    int64_t changedBlocks = 0;
    for (int block = 0; block < 64; ++block) {
      const uint32_t vertex = uint32_t(block * 8 + lane);
      if (isExcluded(rig.skel.record(bone), vertex)) continue;  // among the first ten, excluded from the start
      setExcluded(rig.skel.record(bone), vertex, true);
      ++changedBlocks;
    }
    ASSERT_GE(changedBlocks, 62);
    lane = lane % 7 + 1;
    const int64_t weighedBefore = cache.weighedBlocks();
    const std::vector<Point3> changed = rig.library(9 * kFrame, &cache);
    const std::vector<Point3> expected = rig.library(9 * kFrame);
    EXPECT_TRUE(sameBits(changed, expected)) << "bone " << bone << ": " << firstDifference(changed, expected);
    EXPECT_EQ(cache.weighedBlocks() - weighedBefore, changedBlocks) << "bone " << bone;
    // The next frame blends every block with what was kept.
    const std::vector<Point3> later = rig.library(15 * kFrame, &cache);
    EXPECT_TRUE(sameBits(later, rig.library(15 * kFrame))) << "bone " << bone;
  }
}

}  // namespace
