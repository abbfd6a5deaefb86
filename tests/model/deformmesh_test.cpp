/*
 * Runs deformMesh on a handful of points and compares the moved vertices, the object's matrix and
 * the geometry validity with values worked out by hand. A test names the bones in skel.bones,
 * builds and edits the influence records if it needs them, wraps its points in an Input, and reads
 * them back after the call. Results are in world space, whatever matrix the Input was given. The
 * editor state, the assertion handler and the core interface are reached through global functions,
 * and the tests that replace the handler or the interface put them back in order before they
 * finish.
 */
#include "model/deformmesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/editstate.h"
#include "host/interface.h"
#include "host/quat.h"
#include "scene/graph/box_object.h"
#include "deform/two_chains.h"

using namespace skelvane;

namespace {

// The tolerance bounds each coordinate by itself, not the distance between the points.
void expectNear(const Point3& a, const Point3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class DeformTest : public TwoChains {};

TEST_F(DeformTest, OneBoneMovesVerticesThroughItsFrames) {
  skel.bones = {b};
  // World point (1, 0, 5) given as (0, 0, 5) in an object moved by (1, 0, 0).
  Input in({{0, 0, 5}}, TransMatrix(Point3(1, 0, 0)));
  deformMesh(&skel, node, kLater, &in.os);
  // B's frame: origin (0,0,5), axes X=(0,0,1) Y=(0,1,0) Z=(-1,0,0); local (0,0,-1).
  // At frame 10: origin (0,-5,0), X=(0,-1,0) Y=(1,0,0) Z=(0,0,1).
  expectNear(in.vert(0), {0, -5, -1});
  // The vertices already hold world positions; a matrix left on the object would move them a
  // second time.
  EXPECT_EQ(in.os.GetTM(), nullptr);
  // The result depends on where the bones are at this time, so its validity shrinks to that single
  // instant.
  EXPECT_EQ(in.tri->ChannelValidity(kLater, GEOM_CHAN_NUM), Interval(kLater, kLater));
}

TEST_F(DeformTest, MasterTimeReproducesTheMesh) {
  skel.bones = {b, d};
  const std::vector<Point3> verts = {{0, 0, 2}, {1, 1, 9}, {105, 0, 1}, {50, 3, 3}, {-40, 7, 80}};
  // With the master frame at the time being evaluated, each bone carries a point out of and back
  // into the same frame. Whatever the weights, the blend must then return the point, apart from
  // rounding.
  skel.params->SetValue(PARAM_MASTER_FRAME, 0, kLater);
  Input in(verts);
  deformMesh(&skel, node, kLater, &in.os);
  for (size_t i = 0; i < verts.size(); ++i) expectNear(in.vert(int(i)), verts[i], 2e-3f);
}

TEST_F(DeformTest, ExcludedVertexIgnoresTheBone) {
  skel.bones = {b, d};
  skel.buildTable(2);
  // Records follow the order of skel.bones, so record 0 belongs to b.
  setExcluded(skel.record(0), 1, true);
  Input in({{0, 1, 5}, {0, 1, 5}});
  deformMesh(&skel, node, kLater, &in.os);
  // Vertex 1 follows D only, which does not move.
  expectNear(in.vert(1), {0, 1, 5});
  EXPECT_GT((in.vert(0) - Point3(0, 1, 5)).Length(), 1.0f);
}

TEST_F(DeformTest, RecordOfAnotherVertexCountKeepsFalloffButNotExclusions) {
  skel.bones = {b, d};
  // The table is built for three vertices but the mesh has two, so the exclusion of vertex 1 must
  // not count. Two equal points then have to end in the same place, and b still has to move them.
  skel.buildTable(3);
  setExcluded(skel.record(0), 1, true);
  Input in({{0, 1, 5}, {0, 1, 5}});
  deformMesh(&skel, node, kLater, &in.os);
  EXPECT_EQ(in.vert(0), in.vert(1));
  EXPECT_GT((in.vert(1) - Point3(0, 1, 5)).Length(), 1.0f);
}

TEST_F(DeformTest, VertexWithoutAnActiveBoneStaysAtItsWorldPosition) {
  skel.bones = {b, d};
  skel.buildTable(2);
  setExcluded(skel.record(0), 0, true);
  setExcluded(skel.record(1), 0, true);
  Input in({{3, 4, 5}, {0, 1, 5}}, TransMatrix(Point3(0, 0, 1)));
  deformMesh(&skel, node, kLater, &in.os);
  EXPECT_EQ(in.vert(0), Point3(3, 4, 6));

  // Bones that cannot serve (a bone on the root, a dummy) leave every vertex alone.
  scene::Node* dummy = scene.createNode("Dummy", nullptr, new scene::DummyObject);
  skel.bones = {a, dummy, nullptr};
  Input still({{7, 8, 9}});
  deformMesh(&skel, node, kLater, &still.os);
  EXPECT_EQ(still.vert(0), Point3(7, 8, 9));
}

TEST_F(DeformTest, FarVertexFollowsThePlainAverageOfTheActiveBones) {
  skel.bones = {b, d};
  // At this distance neither bone's falloff is expected to decide the blend, so each gets half.
  // Floats near 1e5 are about 0.008 apart, which is why the comparison below is loose.
  const Point3 far(0, 1e5f, 0);
  Input both({far});
  deformMesh(&skel, node, kLater, &both.os);
  Input onlyB({far});
  TestSkeleton single;
  single.bones = {b};
  deformMesh(&single, node, kLater, &onlyB.os);
  // D does not move, so its term is the point itself.
  expectNear(both.vert(0), (onlyB.vert(0) + far) * 0.5f, 1.0f);
}

TEST_F(DeformTest, FarBoneWeightIsRaisedToTheNearOneOver65000) {
  skel.bones = {b, d};
  const Point3 p(0, 0, 5);  // at B's centre, far from D
  Input in({p});
  deformMesh(&skel, node, kLater, &in.os);
  TestSkeleton single;
  single.bones = {b};
  Input nearOnly({p});
  deformMesh(&single, node, kLater, &nearOnly.os);
  // The blend lies 1/65001 of the way from B's image to D's image (p itself).
  const Point3 q1 = nearOnly.vert(0);
  const float gap = (in.vert(0) - q1).Length();
  // Weights of 1 and 1/65000 normalise to a share of 1/65001 for D. B takes the point from (0, 0,
  // 5) to (0, -5, 0), a distance of about 7.07, so the gap is near 1.1e-4 and the tolerance is
  // about one percent of it.
  EXPECT_NEAR(gap, (p - q1).Length() / 65001.0f, 1e-6f);
}

TEST_F(DeformTest, ZeroFalloffAndStrengthTakeTheFloor) {
  skel.bones = {b, d};
  const Point3 p(0, 3, 7);
  auto run = [&](float falloff, float strength) {
    // Rebuilding the table for each run gives the values below fresh records to go into.
    skel.buildTable(1);
    for (int i = 0; i < 2; ++i) {
      skel.record(i)->falloff = falloff;
      skel.record(i)->strength = strength;
    }
    Input in({p});
    deformMesh(&skel, node, kLater, &in.os);
    return in.vert(0);
  };
  const Point3 floored = run(1e-8f, 1e-8f);
  EXPECT_EQ(run(0.0f, 0.0f), floored);
  EXPECT_EQ(run(-3.0f, -1.0f), floored);
  // Without this line the equalities above would also hold if falloff and strength had no effect
  // at all.
  EXPECT_NE(run(1.0f, 1.0f), floored);
}

TEST_F(DeformTest, OffFlagOnlyMovesTheMeshToWorldSpace) {
  skel.bones = {b};
  skel.params->SetValue(PARAM_OFF, 0, 1);
  // The editor is open so that the empty cache at the end shows the off flag at work, not a closed
  // editor.
  editState().editorOpen = true;
  Input in({{0, 0, 5}}, TransMatrix(Point3(1, 2, 3)));
  deformMesh(&skel, node, kLater, &in.os);
  EXPECT_EQ(in.vert(0), Point3(1, 2, 8));
  EXPECT_EQ(in.os.GetTM(), nullptr);
  EXPECT_EQ(in.tri->ChannelValidity(kLater, GEOM_CHAN_NUM), Interval(kLater, kLater));
  EXPECT_EQ(editState().editorVertexCache.size(), 0u);
}

TEST_F(DeformTest, MissingReferencesDoNothing) {
  skel.bones = {b};
  const Matrix3 tm = TransMatrix(Point3(1, 2, 3));
  // The first pass leaves out the skeleton, the second the node. In both, the matrix and the
  // endless validity survive, unlike with the off flag, which still moves the mesh to world space.
  for (int which = 0; which < 2; ++which) {
    Input in({{0, 0, 5}}, tm);
    deformMesh(which == 0 ? nullptr : &skel, which == 0 ? node : nullptr, kLater, &in.os);
    EXPECT_EQ(in.vert(0), Point3(0, 0, 5));
    ASSERT_NE(in.os.GetTM(), nullptr);
    EXPECT_EQ(in.tri->ChannelValidity(kLater, GEOM_CHAN_NUM), FOREVER);
  }
}

// The handler is a plain function without a context argument, so its calls are collected here. A
// test must clear the list first.
std::vector<std::pair<int, std::string>> assertions;
void recordAssert(int line, const char* file) { assertions.emplace_back(line, file); }

TEST_F(DeformTest, NonMeshInputCallsTheAssertionHandler) {
  skel.bones = {b};
  scene::BoxObject* box = new scene::BoxObject(1, 1, 1);
  ObjectState os(box);
  assertions.clear();
  SetAssertHandler(recordAssert);
  deformMesh(&skel, node, kLater, &os);
  // Taken out before the checks, so that no later assertion lands in this test's list.
  SetAssertHandler(nullptr);
  ASSERT_EQ(assertions.size(), 1u);
  EXPECT_EQ(assertions[0], std::make_pair(39, std::string("svmodobj")));
  EXPECT_EQ(box->ChannelValidity(kLater, GEOM_CHAN_NUM), FOREVER);
  box->DeleteThis();
}

TEST_F(DeformTest, EditorCacheTakesTheResult) {
  skel.bones = {b, d};
  editState().editorOpen = true;
  const std::vector<Point3> verts = {{0, 0, 5}, {0, 1, 5}, {90, 0, 0}};
  {
    // At the master time: world-space vertices, mesh not deformed.
    Input in(verts, TransMatrix(Point3(0, 0, 1)));
    // Time 0 is the master time. With the editor open the points are only moved to world space,
    // (0, 0, 5) to (0, 0, 6), so exact comparison works.
    deformMesh(&skel, node, 0, &in.os);
    ASSERT_EQ(editState().editorVertexCache.size(), 3u);
    ASSERT_NE(editState().editorVertexCache.data(), nullptr);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(in.vert(i), verts[i] + Point3(0, 0, 1));
      EXPECT_EQ(editState().editorVertexCache[i], in.vert(i));
    }
  }
  {
    Input in(verts);
    deformMesh(&skel, node, kLater, &in.os);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(editState().editorVertexCache[i], in.vert(i));
  }
  {
    // Another vertex count re-creates the cache.
    Input in({{1, 1, 1}});
    deformMesh(&skel, node, kLater, &in.os);
    EXPECT_EQ(editState().editorVertexCache.size(), 1u);
    EXPECT_EQ(editState().editorVertexCache[0], in.vert(0));
  }
}

TEST_F(DeformTest, ClosedEditorLeavesTheCacheAloneAndTheFullPassRunsAtTheMasterTime) {
  skel.bones = {b};
  Input in({{0, 0, 5}});
  // The same master time as in the cache test, but with the editor closed the point travels
  // through the bone's frames. It comes back with rounding, hence the tolerance.
  deformMesh(&skel, node, 0, &in.os);
  EXPECT_EQ(editState().editorVertexCache.size(), 0u);
  EXPECT_EQ(editState().editorVertexCache.data(), nullptr);
  expectNear(in.vert(0), {0, 0, 5});
}

TEST_F(DeformTest, StretchedLinkStretchesTheSkin) {
  stretchLink();
  Input in({{0, 0, 8}});
  deformMesh(&skel, node, kLater, &in.os);
  // 3 above the old centre (5) becomes 6 above the new centre (10).
  expectNear(in.vert(0), {0, 0, 16});
}

TEST_F(DeformTest, NoInterfaceNoDeformation) {
  skel.bones = {b};
  Interface* ip = GetCOREInterface();
  SetCOREInterface(nullptr);
  Input in({{0, 0, 5}});
  deformMesh(&skel, node, kLater, &in.os);
  // Put back before the checks, since the interface is global and other tests rely on it.
  SetCOREInterface(ip);
  EXPECT_EQ(in.vert(0), Point3(0, 0, 5));
  // The validity narrows although no vertex moved, so this case gets further than a missing
  // skeleton or node does.
  EXPECT_EQ(in.tri->ChannelValidity(kLater, GEOM_CHAN_NUM), Interval(kLater, kLater));
}

}  // namespace
