// A node's geometry in world space, as export takes it: through the node's
// transformations, its object's conversion and its bound warps.
#include <gtest/gtest.h>

#include "support/meshes.h"

#include "scene/graph/box_object.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/scene.h"
#include "scene/graph/world_mesh.h"
#include "scene_probe.h"

namespace {

using assettest::expectNear;
using scene::Node;

// A warp whose bindings put the points in world space and lift them by 100.
class LiftMod : public Modifier {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_WSM_MODIFIER; }
  Class_ID ClassID() override { return Class_ID(0x11F7, 2); }
  // Points come in object space with a transformation, or already in world space with none. A
  // point that the transformation puts at height 5 ends at 105.
  void ModifyObject(TimeValue, ModContext&, ObjectState* os, INode*) override {
    const Matrix3 tm = os->GetTM() ? *os->GetTM() : Matrix3(true);
    for (int i = 0; i < os->obj->NumPoints(); ++i) os->obj->SetPoint(i, os->obj->GetPoint(i) * tm + Point3(0, 0, 100));
    // No transformation now means that the points are in world space. Were it left in place,
    // whoever reads the state next would apply it a second time.
    os->SetTM(nullptr, FOREVER);
  }
};

class LiftWarp : public WSMObject {
 public:
  Class_ID ClassID() override { return Class_ID(0x11F7, 1); }
  Modifier* CreateWSMMod(INode*) override { return new LiftMod; }
};

class WorldMesh : public testing::Test {
 protected:
  void SetUp() override {
    parent = scene.createNode("parent", nullptr, new scene::DummyObject);
    // With row vectors the left matrix acts first: a quarter turn about z, then 10 along x. The
    // child's local x therefore points along world y.
    parent->setLocalTM(RotateZMatrix(1.5707964f) * TransMatrix({10, 0, 0}));
    skin = scene.createNode("skin", parent, new scene::EditableMesh(triangleMesh()));
    // The offset moves the geometry but not the node, so a result that used the node's
    // transformation alone would be 5 too low.
    skin->setObjectOffset(TransMatrix({0, 0, 5}));
    scene::Controller c;
    c.setPositionKey(0, {0, 0, 0});
    c.setPositionKey(4800, {2, 0, 0});
    skin->setController(c);
  }

  // This member hides the namespace of the same name, but a name before :: is looked up only among
  // namespaces, types and templates, so scene::Node still works in the tests.
  scene::Scene scene;
  Node* parent;
  Node* skin;
};

// Traced for a vertex at the origin at time 2400: the offset gives (0, 0, 5), the keys (1, 0, 5),
// the parent's turn (0, 1, 5) and its shift (10, 1, 5).
TEST_F(WorldMesh, AppliesTheObjectTransformationAtTheTime) {
  for (TimeValue t : {0, 2400, 4800}) {
    const Mesh m = scene::worldMesh(skin, t);
    ASSERT_EQ(m.getNumVerts(), 3);
    ASSERT_EQ(m.getNumFaces(), 1);
    const Matrix3 tm = skin->GetObjectTM(t);
    for (int i = 0; i < 3; ++i) expectNear(m.verts[i], triangleMesh().verts[i] * tm, 1e-5f);
  }
  // Half way the node has moved by 1 along the parent's x, which points along world y.
  expectNear(scene::worldMesh(skin, 2400).verts[0], {10, 1, 5}, 1e-5f);
}

TEST_F(WorldMesh, LeavesTheObjectAsItWas) {
  scene::worldMesh(skin, 2400);
  const Mesh& own = static_cast<scene::EditableMesh*>(skin->GetObjectRef())->mesh;
  // The tolerance is 0 because the stored vertex must be untouched, not merely close.
  expectNear(own.verts[1], {1, 0, 0}, 0);
}

TEST_F(WorldMesh, ConvertsOtherObjects) {
  Node* box = scene.createNode("box", nullptr, new scene::BoxObject(2, 4, 6));
  box->setLocalTM(TransMatrix({0, 0, 10}));
  const Mesh m = scene::worldMesh(box, 0);
  // Six sides of two triangles. The bounds below show that the sizes 2, 4, 6 run along y, x and z,
  // with the base at the node's height of 10.
  ASSERT_EQ(m.getNumFaces(), 12);
  const Box3 b = m.getBoundingBox();
  expectNear(b.pmin, {-2, -1, 10}, 1e-5f);
  expectNear(b.pmax, {2, 1, 16}, 1e-5f);
}

TEST_F(WorldMesh, WarpedPointsAreTakenAsTheyCome) {
  Node* warp = scene.createNode("warp", nullptr, new LiftWarp);
  ASSERT_NE(scene.bindToWarp(skin, warp), nullptr);
  const Mesh m = scene::worldMesh(skin, 0);
  ASSERT_EQ(m.getNumVerts(), 3);
  // The expected points need the transformation from before the warp, since the warp has already
  // applied it. Applying it again in worldMesh would turn and shift them twice.
  const Matrix3 tm = skin->GetObjectTMBeforeWarps(0);
  for (int i = 0; i < 3; ++i) expectNear(m.verts[i], triangleMesh().verts[i] * tm + Point3(0, 0, 100), 1e-4f);
}

TEST_F(WorldMesh, NothingToShowIsEmpty) {
  // The parent holds a dummy, which has no mesh; the other two cases are no node at all and a node
  // without an object.
  EXPECT_EQ(scene::worldMesh(parent, 0).getNumVerts(), 0);
  EXPECT_EQ(scene::worldMesh(nullptr, 0).getNumVerts(), 0);
  Node* empty = scene.createNode("empty");
  EXPECT_EQ(scene::worldMesh(empty, 0).getNumFaces(), 0);
}

// The triangle tilted, its vertices carrying its face normal and texture coordinates.
Mesh litTriangle() {
  Mesh m = triangleMesh();
  m.setVert(1, 2, 0, 1);
  m.setVert(2, 0, 3, 1);
  const Point3 n = CrossProd(m.verts[1] - m.verts[0], m.verts[2] - m.verts[0]);
  m.normals.assign(3, n / n.Length());
  m.uvs = {{0, 0}, {1, 0.25f}, {0.5f, 1}};
  return m;
}

struct NormalCase {
  const char* name;
  Matrix3 tm;
};

void PrintTo(const NormalCase& c, std::ostream* os) { *os << c.name; }

class WorldNormals : public testing::TestWithParam<NormalCase> {};

// Normals taken like positions would lean under a non-uniform scale and turn
// inward under a mirror; world normals stay unit, at right angles to the
// world-space face and on the side the surface faced.
TEST_P(WorldNormals, StayAtRightAnglesToTheFaceAndOnItsOuterSide) {
  scene::Scene s;
  const Mesh own = litTriangle();
  Node* node = s.createNode("lit", nullptr, new scene::EditableMesh(own));
  node->setLocalTM(GetParam().tm);
  const Mesh m = scene::worldMesh(node, 0);
  ASSERT_EQ(m.normals.size(), 3u);
  const Point3 e1 = m.verts[1] - m.verts[0], e2 = m.verts[2] - m.verts[0];
  const Point3 outside = (own.verts[0] + own.normals[0]) * GetParam().tm - m.verts[0];
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Point3& n = m.normals[i];
    EXPECT_NEAR(n.Length(), 1.0f, 1e-6f);
    EXPECT_NEAR(DotProd(n, e1 / e1.Length()), 0.0f, 1e-6f);
    EXPECT_NEAR(DotProd(n, e2 / e2.Length()), 0.0f, 1e-6f);
    EXPECT_GT(DotProd(n, outside), 0.0f);
  }
  EXPECT_EQ(m.uvs, own.uvs);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, WorldNormals,
    testing::Values(NormalCase{"NonUniformScale", ScaleMatrix({3, 0.5f, 1}) * RotateZMatrix(0.4f) * TransMatrix({1, 2, 3})},
                    NormalCase{"Mirror", ScaleMatrix({-1, 1, 1})},
                    NormalCase{"MirrorScaleAndTurn", ScaleMatrix({2, -0.25f, 1}) * RotateXMatrix(1.1f)}),
    [](const testing::TestParamInfo<NormalCase>& info) { return std::string(info.param.name); });

}  // namespace
