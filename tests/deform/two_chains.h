#pragma once
// The scene of the pass's behaviour tests: two chains from the origin, A→B
// along +z, whose root A turns 90 degrees about x from frame 0 to frame
// kLater, and C→D along +x, which stays still; and the mesh that reaches the
// binding, object-space vertices (and normals) with the object transformation
// that takes them to world space.
#include <gtest/gtest.h>

#include <vector>

#include "model/editstate.h"
#include "host/quat.h"
#include "skeleton_fixture.h"

using namespace skelvane;

constexpr TimeValue kLater = 10 * TICKS_PER_FRAME;

struct Input {
  TriObject* tri = new TriObject;
  ObjectState os{tri};
  explicit Input(const std::vector<Point3>& verts, const Matrix3& tm = TransMatrix(Point3(0, 0, 0)),
                 const std::vector<Point3>& normals = {}) {
    tri->mesh.verts = verts;
    tri->mesh.normals = normals;
    os.SetTM(&tm, FOREVER);
  }
  ~Input() { tri->DeleteThis(); }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  Point3 vert(int i) const { return tri->mesh.verts[i]; }
  std::vector<Point3> verts() const { return std::vector<Point3>(tri->mesh.verts); }
  const std::vector<Point3>& normals() const { return tri->mesh.normals; }
};

class TwoChains : public ::testing::Test, public SceneFixture {
 public:
  void SetUp() override {
    a = bone("A", {0, 0, 0});
    scene::Controller turn;
    turn.setRotationKey(0, Quat());
    turn.setRotationKey(kLater, QFromAngAxis(float(M_PI / 2), Point3(1, 0, 0)));
    a->setController(turn);
    b = bone("B", {0, 0, 10}, a);
    c = bone("C", {100, 0, 0});
    d = bone("D", {10, 0, 0}, c);
    node = scene.createNode("Body");
  }
  // A stays still while B's pivot moves from 10 to 20 along z: the link
  // doubles, and B alone is the skeleton's bone.
  void stretchLink() {
    a->setLocalTM(TransMatrix(Point3(0, 0, 0)));
    scene::Controller grow;
    grow.setPositionKey(0, Point3(0, 0, 10));
    grow.setPositionKey(kLater, Point3(0, 0, 20));
    b->setController(grow);
    skel.bones = {b};
  }
  void TearDown() override {
    releaseEditorVertexCache();
    editState().editorOpen = false;
  }

  scene::Node *a, *b, *c, *d, *node;
  TestSkeleton skel;
};
