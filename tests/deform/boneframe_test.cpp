/*
 * Checks the frame that the deformation lays around a bone: three axes, a centre and half extents.
 * The tests build small scenes with the fixture, have classifyBone tell geometry bones from linked
 * ones, and pass that kind to computeBoneFrame. Geometry takes its frame from the object's box, a
 * linked bone from the line between its parent's pivot and its own. The last tests cover the
 * helpers that map points into the frame and back, measure its size and normalise vectors.
 */
#include "deform/boneframe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/quat.h"
#include "scene/graph/box_object.h"
#include "skeleton_fixture.h"

using namespace skelvane;

namespace {

// The frame keeps its vectors in columns: 0 to 2 are the axes, 3 is the origin.
Point3 axis(const BoneFrame& f, int c) { return {f.matrix[0][c], f.matrix[1][c], f.matrix[2][c]}; }

void expectNear(const Point3& a, const Point3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class BoneFrameTest : public ::testing::Test, public SceneFixture {};

TEST_F(BoneFrameTest, Classification) {
  scene::Node* empty = scene.createNode("Empty");
  scene::Node* box = scene.createNode("Box", nullptr, new scene::BoxObject(1, 1, 1));
  scene::Node* topBone = bone("Top", {0, 0, 0});
  scene::Node* linked = bone("Linked", {0, 0, 5}, topBone);
  scene::Node* dummy = scene.createNode("Dummy", nullptr, new scene::DummyObject);
  scene::Node* underDummy = bone("UnderDummy", {1, 0, 0}, dummy);
  scene::Node* underEmpty = bone("UnderEmpty", {1, 0, 0}, empty);
  scene::Node* boxUnderBone = scene.createNode("BoxUnderBone", topBone, new scene::BoxObject(1, 1, 1));

  // A bone counts as linked when its parent is a bone too; a parent that is a dummy or an empty
  // node does not do. A node with geometry is Geometry even under a bone.
  struct Case { INode* node; BoneKind kind; } cases[] = {
      {nullptr, None}, {empty, None},      {box, Geometry},       {topBone, None},
      {linked, LinkedBone}, {dummy, None}, {underDummy, None}, {underEmpty, None},
      {boxUnderBone, Geometry},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyBone(c.node), c.kind) << (c.node ? c.node->GetName() : "none");
}

TEST_F(BoneFrameTest, GeometryBoneScaledByItsNodeKeepsUnitAxesAndScaledExtents) {
  // A box 2 wide (x), 4 long (y), 6 high (z from 0), scaled by (3, 0.5, 2) along
  // its own axes, then rotated 30 degrees about z and moved.
  scene::Node* n = scene.createNode("Box", nullptr, new scene::BoxObject(4, 2, 6));
  const Quat r = QFromAngAxis(float(M_PI / 6), Point3(0, 0, 1));
  scene::Controller c;
  c.setPositionKey(0, Point3(10, -2, 1));
  c.setRotationKey(0, r);
  c.setScaleKey(0, Point3(3, 0.5f, 2));
  n->setController(c);

  BoneFrame f;
  computeBoneFrame(n, 0, 0.001f, Geometry, f);
  // Half of each side times its scale: 2 * 3 / 2 = 3, 4 * 0.5 / 2 = 1 and 6 * 2 / 2 = 6. The scale
  // goes into the extents and the axes stay at unit length.
  expectNear(f.halfExtent, Point3(3, 1, 6));
  const Matrix3 rm = r.ToMatrix();
  for (int k = 0; k < 3; ++k) {
    // The host's matrices hold axes in rows, the frame holds them in columns.
    expectNear(axis(f, k), rm.GetRow(k));
    EXPECT_NEAR(axis(f, k).Length(), 1.0f, 1e-6f);
  }
  // The origin is the centre of the world-space box of the points.
  const Point3 centre = Point3(0, 0, 3) * n->GetObjectTM(0);
  Box3 wb;
  Matrix3 tm = n->GetObjectTM(0);
  n->GetObjectRef()->GetDeformBBox(0, wb, &tm);
  // The turned box is symmetric about its centre, so the world-space box around it has the same
  // centre as the transformed (0, 0, 3).
  expectNear(axis(f, 3), (wb.pmin + wb.pmax) * 0.5f);
  expectNear(axis(f, 3), centre);
}

// The sides 2, 4 and 0 halve to 1, 2 and 0; the zero height is raised to the minimum of 0.25, so
// the frame keeps a thickness to divide by.
TEST_F(BoneFrameTest, FlatGeometryTakesTheMinimumWidth) {
  scene::Node* n = scene.createNode("Plane", nullptr, new scene::BoxObject(4, 2, 0));
  BoneFrame f;
  computeBoneFrame(n, 0, 0.25f, Geometry, f);
  expectNear(f.halfExtent, Point3(1, 2, 0.25f));
}

TEST_F(BoneFrameTest, GeometryWithoutAnObjectKeepsTheInitialFrame) {
  scene::Node* n = scene.createNode("Nothing");
  n->setLocalTM(TransMatrix(Point3(5, 5, 5)));
  BoneFrame f;
  // With no object to measure, neither the node's position nor the large minimum width of 10
  // reaches the frame: it stays the identity with half extents of 1.
  computeBoneFrame(n, 0, 10.0f, Geometry, f);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(f.matrix[r][c], r == c ? 1.0f : 0.0f);
  EXPECT_EQ(f.halfExtent, Point3(1, 1, 1));
}

// The expected unit axes for one direction of the link, with x running from parent to child.
struct LinkCase {
  Point3 child;  // child pivot relative to the parent pivot at the origin
  Point3 x, y, z;
};

TEST_F(BoneFrameTest, LinkedBoneAxes) {
  const float s = float(M_SQRT1_2);
  // In three rows y is (0, 0, 1) cross x, normalised: x = (0, 1, 0) gives y = (-1, 0, 0). For a
  // link along z that product vanishes, so y is (0, 1, 0) there. z is x cross y throughout.
  const LinkCase cases[] = {
      {{0, 4, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {{0, 0, 4}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
      {{4, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      // |X.z| equals |X.y|: the branch crossing with (0, 0, 1).
      {{0, 3, 3}, {0, s, s}, {-1, 0, 0}, {0, -s, s}},
  };
  int i = 0;
  for (const LinkCase& c : cases) {
    scene::Node* parent = bone(("P" + std::to_string(i)).c_str(), {0, 0, 0});
    scene::Node* child = bone(("C" + std::to_string(i)).c_str(), c.child, parent);
    ++i;
    ASSERT_EQ(classifyBone(child), LinkedBone);
    BoneFrame f;
    computeBoneFrame(child, 0, 0.01f, LinkedBone, f);
    expectNear(axis(f, 0), c.x);
    expectNear(axis(f, 1), c.y);
    expectNear(axis(f, 2), c.z);
    // Right-handed in each case, so a change of branch must not mirror the frame.
    expectNear(CrossProd(axis(f, 0), axis(f, 1)), axis(f, 2));
    expectNear(axis(f, 3), c.child * 0.5f);
    // The bone reaches half the link to either side of its middle, and the minimum width sets its
    // thickness: a link of 4 gives 2, 0.01 and 0.01.
    expectNear(f.halfExtent, Point3(c.child.Length() * 0.5f, 0.01f, 0.01f));
  }
}

// A link of length 0 has no direction. The frame falls back on the world axes at the shared pivot,
// and the minimum width serves as half extent along x as well.
TEST_F(BoneFrameTest, LinkedBoneOnItsParentsPivot) {
  scene::Node* a = bone("A", {2, 3, 4});
  scene::Node* b = bone("B", {0, 0, 0}, a);
  BoneFrame f;
  computeBoneFrame(b, 0, 0.5f, LinkedBone, f);
  expectNear(f.halfExtent, Point3(0.5f, 0.5f, 0.5f));
  expectNear(axis(f, 0), {1, 0, 0});
  expectNear(axis(f, 1), {0, 1, 0});
  expectNear(axis(f, 2), {0, 0, 1});
  expectNear(axis(f, 3), {2, 3, 4});
}

TEST_F(BoneFrameTest, UnitCoordinatesRoundTrip) {
  scene::Node* a = bone("A", {1, 2, 3});
  scene::Node* b = bone("B", {3, -2, 5}, a);
  BoneFrame f;
  computeBoneFrame(b, 0, 0.7f, LinkedBone, f);
  for (Point3 p : {Point3(0, 0, 0), Point3(10, -3, 2), Point3(1e3f, 5, -7)}) {
    const Point3 u = frameToUnit(f, p);
    // The allowance grows with the distance from the origin, as float rounding does: about 0.0001
    // near it and 0.01 for the point 1000 away.
    expectNear(frameFromUnit(f, u), p, 1e-3f * (1 + p.Length()) * 1e-2f + 1e-4f);
  }
  // The link is sqrt(38), about 6.16, long, so half of it exceeds the width of 0.7 and x is the
  // largest half extent.
  EXPECT_FLOAT_EQ(frameSize(f), 2.0f * f.halfExtent.x);
}

TEST(FrameSize, TwiceTheLargestHalfExtent) {
  BoneFrame f;
  initBoneFrame(f);
  // The largest value sits on y, so a size taken from x alone would give 2 instead of 14.
  f.halfExtent = Point3(1, 7, 3);
  EXPECT_EQ(frameSize(f), 14.0f);
}

// The cut lies between the squared lengths 1e-14, which gives the zero vector, and 4e-12, which is
// still normalised. This keeps a nearly zero vector from being blown up into an arbitrary
// direction.
TEST(NormaliseOrZero, ThresholdOnTheSquaredLength) {
  expectNear(normaliseOrZero({3, 0, 4}), {0.6f, 0, 0.8f});
  EXPECT_EQ(normaliseOrZero({1e-7f, 0, 0}), Point3(0, 0, 0));
  expectNear(normaliseOrZero({2e-6f, 0, 0}), {1, 0, 0});
}

}  // namespace
