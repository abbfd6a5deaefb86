// The vertex loop's two instruction-set variants give the same bits: the
// pass tests check the one this processor runs against the plain pass.
#include "deform/vertexpass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "deform/keptstore.h"
#include "deform/normal_transforms.h"
#include "deform/passbone.h"

using namespace skelvane;

namespace {

// Bones of random orientation, place and extents (some thin as a linked
// bone's sides), falloff scales and strengths, half of them excluding random
// Room for the kept weights of a pass, none of them valid yet.
struct Kept {
  Kept(const VertexPass& pass) {
    size_t rows = 0;
    for (const PassBone& bone : pass.bones)
      if (bone.excluded) ++rows;
    EXPECT_TRUE(store.trySize(pass.points.size(), pass.bones.size(), rows, true));
    store.restart();
    size_t row = 0;
    for (const PassBone& bone : pass.bones)
      if (bone.excluded) store.keepExclusions(row++, bone.excluded);
  }
  KeptWeights& view() { return store.view(); }
  KeptStore store;
};

// Bones of random orientation, place and extents (some thin as a linked
// bone's sides), falloff scales and strengths, half of them excluding random
// vertices; points scattered through and far beyond their zones.
struct RandomPass {
  explicit RandomPass(unsigned seed, int vertices, int boneCount) : rng(seed) {
    std::uniform_real_distribution<float> unit(-1, 1), extent(0.001f, 6), place(-20, 20);
    for (int v = 0; v < vertices; ++v) {
      const float spread = v % 5 == 0 ? 200.0f : 25.0f;
      points.push_back(Point3(unit(rng) * spread, unit(rng) * spread, unit(rng) * spread));
      const Point3 n(unit(rng), unit(rng), unit(rng));
      normals.push_back(v % 11 == 0 ? Point3(0, 0, 0) : n / n.Length());
    }
    // An object transformation that turns, scales unevenly and shears.
    const float linear[3][3] = {{0.8f, 0.3f, -0.2f}, {-0.1f, 1.7f, 0.4f}, {0.5f, 0.2f, 0.6f}};
    objectNormalMatrix(linear, normalToWorld);
    exclusions.assign(size_t(boneCount), std::vector<unsigned char>(blockCount(vertices)));
    bones.reset(new PassBone[boneCount]);
    for (int j = 0; j < boneCount; ++j) {
      BoneFrame master, current;
      randomFrame(master, unit, extent, place);
      randomFrame(current, unit, extent, place);
      for (auto& byte : exclusions[j]) byte = static_cast<unsigned char>(rng());
      makePassBone(bones[j], master, current, extent(rng) * 3, unit(rng) * 2, j % 2 ? exclusions[j].data() : nullptr);
    }
    pass.bones = std::span<const PassBone>(bones.get(), size_t(boneCount));
    pass.points = std::span<Point3>(points);
  }

  template <class Dist>
  void randomFrame(BoneFrame& f, Dist& unit, Dist& extent, Dist& place) {
    // Rows of a rotation from a random unit quaternion.
    float q[4], n = 0;
    for (float& c : q) {
      c = unit(rng);
      n += c * c;
    }
    for (float& c : q) c /= std::sqrt(n);
    const float w = q[0], x = q[1], y = q[2], z = q[3];
    const float m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                           {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                           {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) f.matrix[r][c] = m[r][c];
      f.matrix[r][3] = place(rng);
      f.halfExtent[r] = extent(rng);
    }
  }

  // The results of one variant, with kept weights when given; weighed
  // counts the blocks it weighed. With normals, they come out in normalsOut.
  template <class Variant>
  std::vector<Point3> run(Variant variant, KeptWeights* kept = nullptr, size_t* weighed = nullptr,
                          bool withNormals = false) {
    std::vector<Point3> out = points;
    VertexPass p = pass;
    p.points = out;
    p.kept = kept;
    normalsOut = normals;
    if (withNormals) {
      p.normals = normalsOut;
      p.normalToWorld = normalToWorld;
    }
    std::vector<float> scratch(blockScratchFloats(p.bones.size()));
    const MotionSum sum = sumMotions(p.bones.data(), int(p.bones.size()));
    const size_t n = variant(p, sum, 0, blockCount(int(p.points.size())), scratch.data());
    if (weighed) *weighed = n;
    return out;
  }

  std::mt19937 rng;
  std::vector<Point3> points, normals, normalsOut;
  float normalToWorld[3][3];
  std::vector<std::vector<unsigned char>> exclusions;
  std::unique_ptr<PassBone[]> bones;
  VertexPass pass;
};

bool sameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Whether two stores kept the same blocks: lanes, places, lists and every
// block's data as far as its list goes.
bool sameKeptBlocks(const KeptWeights& a, const KeptWeights& b, const VertexPass& pass) {
  const size_t bones = pass.bones.size();
  for (size_t k = 0; k < blockCount(int(pass.points.size())); ++k) {
    if (a.lanes[k] != b.lanes[k] || a.offsets[k] != b.offsets[k] || a.listedCounts[k] != b.listedCounts[k])
      return false;
    if (!sameBytes(a.block(k, bones), b.block(k, bones),
                   sizeof(float) * blockDataFloats(a.listedCounts[k])))
      return false;
  }
  return true;
}

TEST(VertexPassVariants, BaselineAndAvx2GiveTheSameBits) {
  if (!processorHasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
  for (unsigned seed : {1u, 2u, 3u}) {
    RandomPass r(seed, 20003, 7);
    const std::vector<Point3> base = r.run(deformBlocksBaseline), avx2 = r.run(deformBlocksAvx2);
    EXPECT_TRUE(sameBytes(base.data(), avx2.data(), sizeof(Point3) * base.size())) << seed;

    // Weighing into kept blocks, then blending from them: each variant from
    // the blocks the other kept.
    Kept keptBase(r.pass), keptAvx2(r.pass);
    const std::vector<Point3> fillBase = r.run(deformBlocksBaseline, &keptBase.view());
    const std::vector<Point3> fillAvx2 = r.run(deformBlocksAvx2, &keptAvx2.view());
    EXPECT_TRUE(sameBytes(fillBase.data(), base.data(), sizeof(Point3) * base.size())) << seed;
    EXPECT_TRUE(sameBytes(fillAvx2.data(), base.data(), sizeof(Point3) * base.size())) << seed;
    EXPECT_TRUE(sameKeptBlocks(keptBase.view(), keptAvx2.view(), r.pass)) << seed;
    std::swap(keptBase.store, keptAvx2.store);
    size_t weighedBase = 1, weighedAvx2 = 1;
    const std::vector<Point3> fromAvx2 = r.run(deformBlocksBaseline, &keptBase.view(), &weighedBase);
    const std::vector<Point3> fromBase = r.run(deformBlocksAvx2, &keptAvx2.view(), &weighedAvx2);
    EXPECT_EQ(weighedBase, 0u);
    EXPECT_EQ(weighedAvx2, 0u);
    EXPECT_TRUE(sameBytes(fromAvx2.data(), base.data(), sizeof(Point3) * base.size())) << seed;
    EXPECT_TRUE(sameBytes(fromBase.data(), base.data(), sizeof(Point3) * base.size())) << seed;
  }
}

// With normals: the same points as without them, and the same normals from
// both variants, whether they weigh or blend with the weights the other kept.
TEST(VertexPassVariants, NormalsGiveTheSameBitsInBothVariants) {
  if (!processorHasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
  for (unsigned seed : {4u, 5u}) {
    RandomPass r(seed, 20003, 7);
    const std::vector<Point3> without = r.run(deformBlocksBaseline);
    const size_t bytes = sizeof(Point3) * without.size();
    const std::vector<Point3> base = r.run(deformBlocksBaseline, nullptr, nullptr, true);
    const std::vector<Point3> normals = r.normalsOut;
    EXPECT_TRUE(sameBytes(base.data(), without.data(), bytes)) << seed;
    EXPECT_FALSE(sameBytes(normals.data(), r.normals.data(), bytes)) << seed;

    const std::vector<Point3> avx2 = r.run(deformBlocksAvx2, nullptr, nullptr, true);
    EXPECT_TRUE(sameBytes(avx2.data(), without.data(), bytes)) << seed;
    EXPECT_TRUE(sameBytes(r.normalsOut.data(), normals.data(), bytes)) << seed;

    Kept keptBase(r.pass), keptAvx2(r.pass);
    r.run(deformBlocksBaseline, &keptBase.view(), nullptr, true);
    EXPECT_TRUE(sameBytes(r.normalsOut.data(), normals.data(), bytes)) << seed;
    r.run(deformBlocksAvx2, &keptAvx2.view(), nullptr, true);
    EXPECT_TRUE(sameBytes(r.normalsOut.data(), normals.data(), bytes)) << seed;
    std::swap(keptBase.store, keptAvx2.store);
    size_t weighed = 1;
    r.run(deformBlocksBaseline, &keptBase.view(), &weighed, true);
    EXPECT_EQ(weighed, 0u);
    EXPECT_TRUE(sameBytes(r.normalsOut.data(), normals.data(), bytes)) << seed;
    r.run(deformBlocksAvx2, &keptAvx2.view(), &weighed, true);
    EXPECT_EQ(weighed, 0u);
    EXPECT_TRUE(sameBytes(r.normalsOut.data(), normals.data(), bytes)) << seed;
  }
}

}  // namespace
