/*
 * Replays the reported weights by hand and checks that each point lands where the deformation puts
 * it. weightsOf collects the weights through a callback, blended turns them into a position from
 * the bones' frames at two times, and deformMesh gives the position to compare with. The remaining
 * tests fix when a vertex has no weights and what the bone numbers in a report index.
 */
#include "deform/deformweights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "deform/boneframe.h"
#include "model/deformmesh.h"
#include "two_chains.h"

using namespace skelvane;

namespace {

struct Reported {
  std::vector<std::vector<BlendWeight>> perVertex;
};

// The call must report success even when no vertex gets weights, as with the deformation off. An
// entry nobody fills stays empty.
Reported weightsOf(SkeletonSource& skel, TimeValue t, const std::vector<Point3>& points) {
  Reported r;
  r.perVertex.resize(points.size());
  const bool done = deformationWeights(
      &skel, t, points.data(), int(points.size()),
      [](void* c, int vertex, const BlendWeight* w, int count) {
        // The lambda captures nothing, so the result travels through the context pointer. The
        // weights are copied to outlive the callback.
        static_cast<Reported*>(c)->perVertex[size_t(vertex)].assign(w, w + count);
      },
      &r);
  EXPECT_TRUE(done);
  return r;
}

// Σ w · bone motion of p / Σ w, in double: what a player of the weights does.
Point3 blended(SkeletonSource& skel, TimeValue master, TimeValue t, const Point3& p, const std::vector<BlendWeight>& w) {
  // No weights means the vertex stays put; going on would divide by a zero total.
  if (w.empty()) return p;
  double sum[3] = {0, 0, 0}, total = 0;
  for (const BlendWeight& bw : w) {
    INode* node = skel.boneAt(bw.bone);
    const BoneKind kind = classifyBone(node);
    BoneFrame from, to;
    computeBoneFrame(node, master, 1e-3f, kind, from);
    computeBoneFrame(node, t, 1e-3f, kind, to);
    // Into the bone's frame at the master time, then out through its frame at t.
    const Point3 q = frameFromUnit(to, frameToUnit(from, p));
    for (int k = 0; k < 3; ++k) sum[k] += double(bw.weight) * q[k];
    total += bw.weight;
  }
  // Weights need not sum to 1: two weights of 1 give the midpoint of the two moved points.
  return Point3(float(sum[0] / total), float(sum[1] / total), float(sum[2] / total));
}

class DeformWeightsTest : public TwoChains {};

TEST_F(DeformWeightsTest, ThePlayedWeightsGiveTheDeformation) {
  skel.bones = {b, d};
  skel.buildTable(6);
  setExcluded(skel.record(0), 2, true);
  const std::vector<Point3> points = {{0, 0, 5}, {0, 1, 9}, {0, 1, 5}, {105, 0, 1}, {50, 3, 3}, {0, 1e5f, 0}};
  const Reported r = weightsOf(skel, kLater, points);
  Input in(points);
  deformMesh(&skel, node, kLater, &in.os);
  for (size_t v = 0; v < points.size(); ++v) {
    const Point3 got = blended(skel, 0, kLater, points[v], r.perVertex[v]);
    EXPECT_NEAR((got - in.vert(int(v))).Length(), 0.0f, 1e-4f) << "vertex " << v;
  }
  // The exclusion leaves vertex 2 to D alone.
  ASSERT_EQ(r.perVertex[2].size(), 1u);
  EXPECT_EQ(r.perVertex[2][0].bone, 1);
  // Far from both, every bone weighs 1.
  ASSERT_EQ(r.perVertex[5].size(), 2u);
  EXPECT_EQ(r.perVertex[5][0].weight, 1.0f);
  EXPECT_EQ(r.perVertex[5][1].weight, 1.0f);
  // At B's centre, far from D: D is raised to B's weight over 65000.
  ASSERT_EQ(r.perVertex[0].size(), 2u);
  // 1/65000 is about 1.54e-5, so the tolerance of 1e-9 still checks the ratio to about one part in
  // 15000.
  EXPECT_NEAR(r.perVertex[0][1].weight / r.perVertex[0][0].weight, 1.0 / 65000, 1e-9);
}

TEST_F(DeformWeightsTest, UnmovedVerticesHaveNoWeights) {
  skel.bones = {b, d};
  skel.buildTable(1);
  setExcluded(skel.record(0), 0, true);
  setExcluded(skel.record(1), 0, true);
  EXPECT_TRUE(weightsOf(skel, kLater, {{3, 4, 5}}).perVertex[0].empty()) << "every bone excludes it";
  skel.params->SetValue(PARAM_OFF, 0, 1);
  EXPECT_TRUE(weightsOf(skel, kLater, {{0, 0, 5}}).perVertex[0].empty()) << "the deformation is off";
  skel.params->SetValue(PARAM_OFF, 0, 0);
  skel.bones = {a, nullptr};
  EXPECT_TRUE(weightsOf(skel, kLater, {{0, 0, 5}}).perVertex[0].empty()) << "no bone can serve";
}

TEST_F(DeformWeightsTest, SlotsAreTheBoneList) {
  // An empty slot and a bone that cannot serve keep their places in the list.
  skel.bones = {nullptr, a, d};
  const Reported r = weightsOf(skel, kLater, {{105, 0, 1}});
  ASSERT_EQ(r.perVertex[0].size(), 1u);
  // D keeps index 2 although it alone has weight; blended relies on this when it passes the number
  // to boneAt.
  EXPECT_EQ(r.perVertex[0][0].bone, 2);
}

}  // namespace
