// Normals through the deformation: into world space by the inverse transpose
// of the object transformation, then through the cofactors of the blend of
// the bones' linear parts, like the surface they belong to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/deformmesh.h"
#include "deform/passbone.h"
#include "deform/vertexpass.h"
#include "host/interface.h"
#include "scene/graph/box_object.h"
#include "two_chains.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

Point3 unit(const Point3& v) { return v / v.Length(); }

// The row-vector normal n under the points' map p·m: component j is n's dot
// product with row j of the inverse.
Point3 inverseTranspose(const Matrix3& m, const Point3& n) {
  const Matrix3 inverse = Inverse(m);
  return unit(Point3(DotProd(n, inverse.GetRow(0)), DotProd(n, inverse.GetRow(1)), DotProd(n, inverse.GetRow(2))));
}

void expectNear(const Point3& a, const Point3& b, float tol, const std::string& what) {
  EXPECT_LT((a - b).Length(), tol) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x
                                   << ", " << b.y << ", " << b.z << ")";
}

bool sameBits(const Point3& a, const Point3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class DeformNormals : public TwoChains {};

const std::vector<Point3> kDirections = {unit({1, 0, 0}),  unit({0, 1, 0}),   unit({0, 0, 1}),
                                         unit({1, 1, 0}),  unit({-1, 2, 3}),  unit({0.3f, -0.2f, -1})};

struct Transformation {
  const char* name;
  Matrix3 tm;
};

void PrintTo(const Transformation& t, std::ostream* os) { *os << t.name; }

Matrix3 shear() {
  return Matrix3(Point3(1, 0, 0.5f), Point3(0, 1, 0), Point3(0.3f, 0, 1), Point3(1, 2, 3));
}

class WorldMove : public DeformNormals, public ::testing::WithParamInterface<Transformation> {};

// At the master time every bone's motion is the identity: the normals come
// out as the move into world space leaves them, at right angles to the moved
// surface.
TEST_P(WorldMove, MasterTimeGivesTheNormalsInWorldSpace) {
  skel.bones = {b, d};
  const Matrix3& tm = GetParam().tm;
  std::vector<Point3> verts;
  for (size_t i = 0; i < kDirections.size(); ++i) verts.push_back(Point3(0.5f * i, 1, 2.0f + i));
  Input in(verts, tm, kDirections);
  deformMesh(&skel, node, 0, &in.os);
  for (size_t i = 0; i < kDirections.size(); ++i) {
    const Point3 n = in.normals()[i];
    expectNear(n, inverseTranspose(tm, kDirections[i]), 2e-5f, "normal " + std::to_string(i));
    // Two directions within the surface stay within it.
    const Point3 e1 = CrossProd(kDirections[i], Point3(0.6f, 0.8f, 0)), e2 = CrossProd(kDirections[i], e1);
    EXPECT_NEAR(DotProd(n, unit(VectorTransform(tm, e1))), 0.0f, 2e-5f) << i;
    EXPECT_NEAR(DotProd(n, unit(VectorTransform(tm, e2))), 0.0f, 2e-5f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Transformations, WorldMove,
    ::testing::Values(Transformation{"Translation", TransMatrix(Point3(1, 2, 3))},
                      Transformation{"TurnAndUnevenScale",
                                     ScaleMatrix(Point3(3, 0.5f, 1.5f)) * RotateYMatrix(0.7f) * TransMatrix(Point3(0, 1, 0))},
                      Transformation{"Shear", shear()},
                      Transformation{"Mirror", ScaleMatrix(Point3(1, -2, 1)) * RotateZMatrix(0.4f)}),
    [](const ::testing::TestParamInfo<Transformation>& info) { return info.param.name; });

// Boxes hanging from one node that turns: every bone turns alike about the
// same pivot, so the mesh turns rigidly and its normals with it.
TEST_F(DeformNormals, RigidTurnOfAllBonesTurnsTheNormals) {
  scene::Node* pivot = scene.createNode("Pivot", nullptr, new scene::DummyObject);
  scene::Controller turn;
  turn.setPositionKey(0, Point3(2, -1, 3));
  turn.setRotationKey(0, Quat());
  turn.setRotationKey(kLater, QFromAngAxis(1.1f, unit(Point3(1, 2, -0.5f))));
  pivot->setController(turn);
  const Point3 places[] = {{0, 0, 0}, {8, 0, 2}, {-3, 7, -4}};
  for (int i = 0; i < 3; ++i) {
    scene::Node* box = scene.createNode("Box" + std::to_string(i), pivot, new scene::BoxObject(4, 3 + i, 6));
    box->setLocalTM(TransMatrix(places[i]));
    skel.bones.push_back(box);
  }
  // Points around the boxes, given in an object moved by (0, 0, -1).
  std::vector<Point3> verts, normals;
  for (int i = 0; i < 3; ++i)
    for (const Point3& dir : kDirections) {
      verts.push_back(places[i] + Point3(2, -1, 4) + dir * (2.0f + i));
      normals.push_back(dir);
    }
  Input in(verts, TransMatrix(Point3(0, 0, -1)), normals);
  deformMesh(&skel, node, kLater, &in.os);

  const Matrix3 r = pivot->GetNodeTM(kLater);
  for (size_t i = 0; i < verts.size(); ++i) {
    expectNear(in.normals()[i], unit(VectorTransform(r, normals[i])), 1e-5f, "normal " + std::to_string(i));
    expectNear(in.verts()[i] - in.verts()[0], VectorTransform(r, verts[i] - verts[0]), 1e-4f,
               "vertex " + std::to_string(i));
  }
}

// B's link doubles in length, and the one bone moves the skin by an affine
// map. Each normal is then the normal of the deformed surface itself: at
// right angles to its deformed tangents and on the side their cross product
// gives.
TEST_F(DeformNormals, StretchedLinkBendsNormalsByTheInverseTranspose) {
  stretchLink();
  // Each patch: a point and its two tangents, normal e1 × e2.
  std::vector<Point3> verts, normals;
  for (const Point3& dir : kDirections) {
    const Point3 e1 = unit(CrossProd(dir, Point3(0.6f, 0.8f, 0.1f))), e2 = CrossProd(dir, e1);
    const Point3 p = Point3(0, 0, 5) + dir * 2.0f;
    for (const Point3& v : {p, p + e1, p + e2}) {
      verts.push_back(v);
      normals.push_back(dir);
    }
  }
  Input in(verts, Matrix3(true), normals);
  deformMesh(&skel, node, kLater, &in.os);
  for (size_t i = 0; i < verts.size(); i += 3) {
    const Point3 q0 = in.verts()[i], q1 = in.verts()[i + 1], q2 = in.verts()[i + 2];
    expectNear(in.normals()[i], unit(CrossProd(q1 - q0, q2 - q0)), 1e-5f, "patch " + std::to_string(i / 3));
  }
  // The plane z = -x through the centre: stretched along z it becomes z = -2x.
  const Point3 slanted = unit(Point3(1, 0, 1));
  Input plane({{0, 0, 5}}, Matrix3(true), {slanted});
  deformMesh(&skel, node, kLater, &plane.os);
  expectNear(plane.normals()[0], unit(Point3(2, 0, 1)), 1e-6f, "plane");
}

struct Unmoved {
  const char* name;
  std::function<void(DeformNormals&, TestSkeleton&)> arrange;
  TimeValue at;
};

void PrintTo(const Unmoved& u, std::ostream* os) { *os << u.name; }

class UnmovedVertex : public DeformNormals, public ::testing::WithParamInterface<Unmoved> {};

// Every way the pass leaves vertex 0 where the move into world space put it
// leaves its normal there too: the bits the pass with the deformation off
// gives, which are the inverse transpose's normals.
TEST_P(UnmovedVertex, KeepsItsWorldSpaceNormal) {
  const Matrix3 tm = ScaleMatrix(Point3(2, 1, 0.5f)) * RotateXMatrix(0.3f) * TransMatrix(Point3(0, 0, 1));
  const std::vector<Point3> verts = {{0, 1, 5}, {0, 1, 5}};
  const std::vector<Point3> normals = {unit({1, 2, 2}), unit({1, 2, 2})};
  skel.bones = {b, d};
  skel.params->SetValue(PARAM_OFF, 0, 1);
  Input off(verts, tm, normals);
  deformMesh(&skel, node, kLater, &off.os);
  expectNear(off.normals()[0], inverseTranspose(tm, normals[0]), 1e-6f, "off");
  skel.params->SetValue(PARAM_OFF, 0, 0);

  Interface* installed = GetCOREInterface();
  GetParam().arrange(*this, skel);
  Input in(verts, tm, normals);
  deformMesh(&skel, node, GetParam().at, &in.os);
  SetCOREInterface(installed);
  EXPECT_TRUE(sameBits(in.normals()[0], off.normals()[0]));
  EXPECT_TRUE(sameBits(in.verts()[0], off.verts()[0]));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnmovedVertex,
    ::testing::Values(
        Unmoved{"ExcludedFromEveryBone",
                [](DeformNormals&, TestSkeleton& s) {
                  s.buildTable(2);
                  setExcluded(s.record(0), 0, true);
                  setExcluded(s.record(1), 0, true);
                },
                kLater},
        Unmoved{"NoUsableBone",
                [](DeformNormals& f, TestSkeleton& s) { s.bones = {f.a, nullptr}; },
                kLater},
        Unmoved{"NoInterface", [](DeformNormals&, TestSkeleton&) { SetCOREInterface(nullptr); }, kLater},
        Unmoved{"EditorOpenAtTheMasterTime", [](DeformNormals&, TestSkeleton&) { editState().editorOpen = true; }, 0}),
    [](const ::testing::TestParamInfo<Unmoved>& info) { return info.param.name; });

// A vertex that only a still bone may move keeps its normal but for rounding,
// while its twin that the turning bone moves turns its normal.
TEST_F(DeformNormals, VertexExcludedFromTheMovingBoneKeepsItsNormal) {
  skel.bones = {b, d};
  skel.buildTable(2);
  setExcluded(skel.record(0), 1, true);
  const Point3 n = unit({1, 2, 2});
  Input in({{0, 1, 5}, {0, 1, 5}}, Matrix3(true), {n, n});
  deformMesh(&skel, node, kLater, &in.os);
  expectNear(in.normals()[1], n, 1e-6f, "excluded from B");
  EXPECT_GT((in.normals()[0] - n).Length(), 0.5f);
}

// Normals whose count is not the vertices' are none of theirs: the pass
// leaves them as they are and moves the points as it moves them without
// normals; a mesh without normals gets none.
TEST_F(DeformNormals, NormalsOfAnotherCountAreLeftAlone) {
  skel.bones = {b, d};
  const std::vector<Point3> verts = {{0, 1, 5}, {1, 0, 3}, {0, -2, 8}};
  const Matrix3 tm = ScaleMatrix(Point3(2, 1, 1)) * TransMatrix(Point3(0, 0, 1));
  Input without(verts, tm);
  deformMesh(&skel, node, kLater, &without.os);
  EXPECT_TRUE(without.normals().empty());
  for (size_t count : {size_t(2), size_t(4)}) {
    const std::vector<Point3> normals(count, unit({1, 2, 2}));
    Input in(verts, tm, normals);
    deformMesh(&skel, node, kLater, &in.os);
    EXPECT_EQ(0, std::memcmp(in.normals().data(), normals.data(), sizeof(Point3) * count)) << count;
    EXPECT_EQ(0, std::memcmp(in.verts().data(), without.verts().data(), sizeof(Point3) * verts.size())) << count;
  }
}

// The blend's linear part taken straight from one bone's two frames: a
// stretch, a mirror (a box whose node's scale turns negative), and a collapse
// onto a line, whose cofactors vanish.
struct OneBoneMotion {
  const char* name;
  float axisX;     // the current frame's x axis is axisX times the master's
  Point3 curHalf;  // the master's half-extents are (1, 1, 1)
  Point3 normal;
  Point3 expected;  // none: the normal as it came in
};

void PrintTo(const OneBoneMotion& m, std::ostream* os) { *os << m.name; }

class BlendOfLinearParts : public ::testing::TestWithParam<OneBoneMotion> {};

TEST_P(BlendOfLinearParts, NormalGoesThroughTheInverseTranspose) {
  const OneBoneMotion& m = GetParam();
  BoneFrame master, current;
  initBoneFrame(master);
  initBoneFrame(current);
  current.matrix[0][0] = m.axisX;
  current.halfExtent = m.curHalf;
  PassBone bone;
  makePassBone(bone, master, current, 2.0f, 1.0f, nullptr);
  for (auto variant : {deformBlocksBaseline, deformBlocksAvx2}) {
    if (variant == deformBlocksAvx2 && !processorHasAvx2()) continue;
    std::vector<Point3> points = {{0.2f, 0.1f, 0}, {0.1f, -0.3f, 0.2f}}, normals = {m.normal, m.normal};
    VertexPass pass;
    pass.bones = std::span<const PassBone>(&bone, 1);
    pass.points = points;
    pass.normals = normals;
    std::vector<float> scratch(blockScratchFloats(1));
    variant(pass, sumMotions(&bone, 1), 0, 1, scratch.data());
    for (const Point3& n : normals) {
      if (m.expected == Point3(0, 0, 0)) {
        EXPECT_TRUE(sameBits(n, m.normal));
      } else {
        expectNear(n, m.expected, 1e-6f, m.name);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Motions, BlendOfLinearParts,
    ::testing::Values(OneBoneMotion{"Stretch", 1, {2, 1, 1}, unit({1, 1, 0}), unit({0.5f, 1, 0})},
                      OneBoneMotion{"Mirror", -1, {1, 1, 3}, unit({1, 1, 1}), unit({-1, 1, 1.0f / 3})},
                      OneBoneMotion{"CollapseOntoALine", 1, {1, 0, 0}, unit({1, 1, 1}), {0, 0, 0}}),
    [](const ::testing::TestParamInfo<OneBoneMotion>& info) { return info.param.name; });

}  // namespace
