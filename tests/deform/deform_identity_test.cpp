// The library's pass against the plain one: every vertex within rounding of
// the plain pass's, and the same bits whatever the number of threads and
// whether weights come from the cache.
#include <gtest/gtest.h>

#include <tbb/global_control.h>

#include "model/editstate.h"
#include "mixed_rig.h"

using namespace skelvane;

namespace {

const TimeValue kTimes[] = {0, 1 * kFrame, 7 * kFrame, 13 * kFrame, 20 * kFrame, 26 * kFrame, 3 * kFrame + 17};

class DeformIdentity : public ::testing::Test {
 protected:
  void TearDown() override {
    releaseEditorVertexCache();
    editState().editorOpen = false;
  }
  MixedRig rig;
};

TEST_F(DeformIdentity, OneThreadManyThreadsAndTheCacheGiveOneResultNearTheReference) {
  DeformCache cache;
  for (TimeValue t : kTimes) {
    const std::vector<Point3> expected = rig.reference(t);
    std::vector<Point3> sequential;
    {
      tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
      sequential = rig.library(t);
    }
    const std::vector<Point3> parallel = rig.library(t);
    const std::vector<Point3> cached = rig.library(t, &cache);
    EXPECT_TRUE(nearReference(sequential, expected)) << "one thread at " << t;
    EXPECT_TRUE(sameBits(parallel, sequential)) << "all threads at " << t << ": " << firstDifference(parallel, sequential);
    EXPECT_TRUE(sameBits(cached, sequential)) << "cached at " << t << ": " << firstDifference(cached, sequential);
  }
  // Every evaluation after the first blended with the weights of the first.
  const int64_t blocks = static_cast<int64_t>(blockCount(static_cast<int>(rig.verts.size())));
  EXPECT_EQ(cache.weighedBlocks(), blocks);
  EXPECT_EQ(cache.reusedBlocks(), blocks * (static_cast<int64_t>(std::size(kTimes)) - 1));
}

TEST_F(DeformIdentity, CachedWeightsGiveTheUncachedBitsOnOneThread) {
  tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
  DeformCache cache;
  for (TimeValue t : kTimes) {
    const std::vector<Point3> cached = rig.library(t, &cache);
    const std::vector<Point3> fresh = rig.library(t);
    EXPECT_TRUE(sameBits(cached, fresh)) << t << ": " << firstDifference(cached, fresh);
    EXPECT_TRUE(nearReference(cached, rig.reference(t))) << t;
  }
  EXPECT_GT(cache.reusedBlocks(), 0);
}

TEST_F(DeformIdentity, EditorCacheTakesTheSameBits) {
  editState().editorOpen = true;
  DeformCache cache;
  for (TimeValue t : {7 * kFrame, 13 * kFrame}) {
    const std::vector<Point3> expected = rig.reference(t);
    const std::vector<Point3> referenceCopy(editState().editorVertexCache.begin(), editState().editorVertexCache.end());
    const std::vector<Point3> result = rig.library(t, &cache);
    const std::vector<Point3> copy(editState().editorVertexCache.begin(), editState().editorVertexCache.end());
    EXPECT_TRUE(nearReference(result, expected));
    EXPECT_TRUE(nearReference(copy, referenceCopy));
    EXPECT_TRUE(sameBits(copy, result)) << firstDifference(copy, result);
  }
}

// Normals of every sort (unit ones in all directions, zero, tiny, far from
// unit) under an object transformation that scales unevenly and mirrors: the
// library's normals are within rounding of the plain pass's, the same bits on
// one thread and on many, with and without kept weights, and the points are
// those of a pass without normals.
TEST_F(DeformIdentity, NormalsNearTheReferenceAndTheSameEveryWay) {
  rig.toWorld = ScaleMatrix(Point3(1.5f, -0.5f, 2.0f)) * rig.toWorld;
  std::vector<std::vector<Point3>> pointsWithout;
  for (TimeValue t : kTimes) pointsWithout.push_back(rig.library(t));
  ASSERT_TRUE(rig.normalsOut.empty());

  std::mt19937 rng(5);
  std::normal_distribution<float> gauss;
  for (size_t i = 0; i < rig.verts.size(); ++i) {
    const Point3 v(gauss(rng), gauss(rng), gauss(rng));
    rig.normals.push_back(i % 97 == 0 ? Point3(0, 0, 0) : i % 89 == 0 ? v * 1e-30f : i % 83 == 0 ? v * 1e3f : v / v.Length());
  }
  DeformCache cache;
  for (size_t k = 0; k < std::size(kTimes); ++k) {
    const TimeValue t = kTimes[k];
    rig.reference(t);
    const std::vector<Point3> expected = rig.normalsOut;
    std::vector<Point3> points[3], normals[3];
    {
      tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
      points[0] = rig.library(t);
      normals[0] = rig.normalsOut;
    }
    points[1] = rig.library(t);
    normals[1] = rig.normalsOut;
    points[2] = rig.library(t, &cache);
    normals[2] = rig.normalsOut;
    const char* ways[] = {"one thread", "all threads", "cached"};
    for (int w = 0; w < 3; ++w) {
      EXPECT_TRUE(nearReference(normals[w], expected)) << ways[w] << " at " << t;
      EXPECT_TRUE(sameBits(normals[w], normals[0])) << ways[w] << " at " << t << ": " << firstDifference(normals[w], normals[0]);
      EXPECT_TRUE(sameBits(points[w], pointsWithout[k])) << ways[w] << " at " << t;
    }
  }
  EXPECT_GT(cache.reusedBlocks(), 0);
}

// Many bones of one kind over a dense mesh put many lanes near every
// threshold of the weights: the zero cut, the e^12 cap, the 1e-12 tests.
TEST_F(DeformIdentity, DenseRandomPointsAroundTheChain) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> across(-40, 40), along(-30, 90);
  rig.verts.clear();
  for (int i = 0; i < 60001; ++i) rig.verts.push_back(Point3(across(rng), across(rng), along(rng)));
  rig.skel.buildTable(static_cast<uint32_t>(rig.verts.size()));
  DeformCache cache;
  for (TimeValue t : {5 * kFrame, 20 * kFrame}) {
    const std::vector<Point3> expected = rig.reference(t);
    const std::vector<Point3> result = rig.library(t, &cache);
    EXPECT_TRUE(nearReference(result, expected)) << t;
  }
}

}  // namespace

namespace {

// A bone whose current frame is not finite: every vertex it moves becomes
// not finite, as in the plain pass, and the vertices it does not move (the
// first ten, which every record excludes) keep finite results.
TEST_F(DeformIdentity, ABoneWithoutAFiniteFrameSpoilsOnlyTheVerticesItMoves) {
  scene::Node* last = static_cast<scene::Node*>(rig.skel.bones[5]);
  scene::Controller c;
  c.setPositionKey(0, Point3(0, 0, 8));
  c.setPositionKey(20 * kFrame, Point3(std::nanf(""), 0, 14));
  c.setRotationKey(0, Quat());
  last->setController(c);
  DeformCache cache;
  for (TimeValue t : {13 * kFrame, 20 * kFrame}) {
    const std::vector<Point3> expected = rig.reference(t);
    const std::vector<Point3> result = rig.library(t, &cache);
    EXPECT_TRUE(nearReference(result, expected)) << t;
    size_t finite = 0, spoilt = 0;
    for (const Point3& p : result) (std::isfinite(p.x) ? finite : spoilt)++;
    EXPECT_GE(finite, 10u);
    EXPECT_GT(spoilt, result.size() / 2);
  }
}

}  // namespace
