/*
 * Checks the scene's object classes through the host's Object interface: the box and cylinder
 * primitives, the editable mesh and the helper objects. The parameterised shape suites build a
 * primitive, compare its point and face counts with a table, and hand its mesh to two local
 * functions that test for a closed, outward-facing surface. The remaining tests cover bounds,
 * conversion, cloning and change messages. Results of conversion and cloning are held in
 * ObjectPtr, while objects watched by a RecordingMaker are made with new and go when the watcher
 * drops its reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>

#include "recording_maker.h"
#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/primitive_mesh.h"

namespace {

using scenetest::RecordingMaker;

// Deletes through DeleteThis, as the host does.
struct ObjectDeleter {
  void operator()(Object* o) const { o->DeleteThis(); }
};
using ObjectPtr = std::unique_ptr<Object, ObjectDeleter>;

// Each directed edge once and its reverse once: closed, consistently wound.
bool closedAndConsistent(const Mesh& m) {
  // The key is an ordered pair, so (0, 1) and (1, 0) are counted apart. A face 0, 1, 2 adds (0,
  // 1), (1, 2) and (2, 0); a neighbour wound the same way runs along the first of these as (1, 0).
  std::map<std::pair<DWORD, DWORD>, int> edges;
  for (const Face& f : m.faces) {
    for (int i = 0; i < 3; ++i) ++edges[{f.v[i], f.v[(i + 1) % 3]}];
  }
  for (const auto& [e, n] : edges) {
    // A count above one means two faces run along the edge in the same direction, as with a
    // flipped neighbour or a doubled face.
    if (n != 1) return false;
    auto back = edges.find({e.second, e.first});
    // An edge with no reverse lies on the rim of a hole.
    if (back == edges.end() || back->second != 1) return false;
  }
  // A mesh without faces gets here too, so this result means little without the count checks made
  // beside it.
  return true;
}

// Positive when the faces are wound counter-clockwise seen from outside.
double signedVolume(const Mesh& m) {
  double v = 0;
  for (const Face& f : m.faces) {
    const Point3 a = m.verts[f.v[0]], b = m.verts[f.v[1]], c = m.verts[f.v[2]];
    // The signed volume of the tetrahedron from the origin to the face. Over a closed surface the
    // parts outside the solid cancel, so the origin need not lie inside; inward winding turns the
    // sum negative, so comparing with a positive volume checks the winding as well.
    v += DotProd(a, CrossProd(b, c)) / 6.0;
  }
  return v;
}

// The expected counts follow from a grid over the surface: (l+1)(w+1)(h+1) - (l-1)(w-1)(h-1)
// points and 4(lw + lh + wh) faces. For 2, 2, 2 that is 27 - 1 = 26 points and 48 faces.
struct BoxCase {
  int lengthSegs, widthSegs, heightSegs;
  int verts, faces;
};

class BoxMeshShape : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxMeshShape, CountsAndClosedOutwardSurface) {
  const BoxCase& c = GetParam();
  scene::BoxObject box(4, 6, 2, c.lengthSegs, c.widthSegs, c.heightSegs);
  EXPECT_EQ(box.NumPoints(), c.verts);
  EXPECT_EQ(box.mesh().getNumFaces(), c.faces);
  EXPECT_TRUE(box.mesh().facesValid());
  EXPECT_TRUE(closedAndConsistent(box.mesh()));
  EXPECT_NEAR(signedVolume(box.mesh()), 4.0 * 6.0 * 2.0, 1e-3);
}

// The last case expects the counts of 1, 1, 1: segment numbers below one are taken as one.
INSTANTIATE_TEST_SUITE_P(Segments, BoxMeshShape,
                         testing::Values(BoxCase{1, 1, 1, 8, 12}, BoxCase{1, 2, 1, 12, 20},
                                         BoxCase{2, 2, 2, 26, 48}, BoxCase{3, 1, 2, 24, 44},
                                         BoxCase{0, -1, 0, 8, 12}));

TEST(BoxObjectTest, BoxIsCentredInXYAndRisesFromZero) {
  scene::BoxObject box(4, 6, 2);  // length along y, width along x
  Box3 b;
  box.GetDeformBBox(0, b);
  EXPECT_EQ(b.pmin, Point3(-3, -2, 0));
  EXPECT_EQ(b.pmax, Point3(3, 2, 2));
  // Moving by one along each axis takes the corner (-3, -2, 0) to (-2, -1, 1).
  Matrix3 tm = TransMatrix({1, 1, 1});
  box.GetDeformBBox(0, b, &tm);
  EXPECT_EQ(b.pmin, Point3(-2, -1, 1));
  EXPECT_EQ(b.pmax, Point3(4, 3, 3));
}

TEST(BoxObjectTest, SettersRebuildAndTellTheDependents) {
  auto* box = new scene::BoxObject(2, 2, 2);
  RecordingMaker watcher(box);
  box->setHeight(5);
  box->setWidthSegs(3);
  EXPECT_EQ(watcher.count(kRefMsgChange), 2);
  Box3 b;
  box->GetDeformBBox(0, b);
  EXPECT_EQ(b.pmax.z, 5.0f);
  // Three width segments with one in each other direction give 2 * 4 * 2 = 16 points, so the mesh
  // was rebuilt by the setter itself.
  EXPECT_EQ(box->NumPoints(), 16);
  watcher.DeleteAllRefsFromMe();  // the last reference: the box goes
}

TEST(BoxObjectTest, IsADeformableGeometricObjectThatConvertsToANewMesh) {
  scene::BoxObject box(2, 2, 2);
  EXPECT_EQ(box.SuperClassID(), SUPERCLASS_GEOMOBJECT);
  EXPECT_EQ(box.ClassID(), boxObjectClassID);
  EXPECT_TRUE(box.IsDeformable());
  // The box is not a triangle mesh itself, yet it can produce one; the two questions have
  // different answers.
  EXPECT_FALSE(box.IsSubClassOf(triObjectClassID));
  EXPECT_TRUE(box.CanConvertToType(triObjectClassID));
  ObjectPtr tri(box.ConvertToType(0, triObjectClassID));
  ASSERT_NE(tri, nullptr);
  EXPECT_NE(tri.get(), &box);
  EXPECT_EQ(tri->ClassID(), triObjectClassID);
  ASSERT_EQ(tri->NumPoints(), box.NumPoints());
  for (int i = 0; i < box.NumPoints(); ++i) EXPECT_EQ(tri->GetPoint(i), box.GetPoint(i));
  // Writing to the converted mesh shows that its points are its own and not the box's.
  tri->SetPoint(0, {9, 9, 9});
  EXPECT_NE(box.GetPoint(0), Point3(9, 9, 9));
  // Asking for its own class returns the box itself, which lives on the stack, so this result must
  // not go into an ObjectPtr.
  EXPECT_EQ(box.ConvertToType(0, boxObjectClassID), &box);
  EXPECT_EQ(box.ConvertToType(0, cylinderObjectClassID), nullptr);
}

TEST(BoxObjectTest, CloneHasTheSameParameters) {
  // The three sizes differ from one another, and so do the three segment counts, so a swap within
  // either group would show.
  scene::BoxObject box(3, 4, 5, 2, 3, 4);
  RemapDir remap;
  ObjectPtr copy(static_cast<Object*>(box.Clone(remap)));
  auto* c = dynamic_cast<scene::BoxObject*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, &box);
  EXPECT_EQ(c->length(), 3);
  EXPECT_EQ(c->width(), 4);
  EXPECT_EQ(c->height(), 5);
  EXPECT_EQ(c->lengthSegs(), 2);
  EXPECT_EQ(c->widthSegs(), 3);
  EXPECT_EQ(c->heightSegs(), 4);
  EXPECT_EQ(c->NumPoints(), box.NumPoints());
}

// Each of the heightSegs + 1 rings has one point per side, and each cap adds a centre: sides *
// (heightSegs + 1) + 2 points and 2 * sides * (heightSegs + 1) faces. For 3 and 5 that is 22 and
// 40.
struct CylinderCase {
  int heightSegs, sides;
  int verts, faces;
};

class CylinderMeshShape : public testing::TestWithParam<CylinderCase> {};

TEST_P(CylinderMeshShape, CountsAndClosedOutwardSurface) {
  const CylinderCase& c = GetParam();
  scene::CylinderObject cyl(2, 3, c.heightSegs, c.sides);
  EXPECT_EQ(cyl.NumPoints(), c.verts);
  EXPECT_EQ(cyl.mesh().getNumFaces(), c.faces);
  EXPECT_TRUE(cyl.mesh().facesValid());
  EXPECT_TRUE(closedAndConsistent(cyl.mesh()));
  // A prism over the regular polygon inscribed in the circle.
  const int n = cyl.sides();
  // The sum of n triangles with two edges of length 2. n is read back from the object because the
  // case with 2 sides is built with 3; there the area is about 5.196 and the volume about 15.59.
  const double area = 0.5 * n * 2.0 * 2.0 * std::sin(2 * std::numbers::pi / n);
  EXPECT_NEAR(signedVolume(cyl.mesh()), area * 3.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Segments, CylinderMeshShape,
                         testing::Values(CylinderCase{1, 16, 34, 64}, CylinderCase{3, 5, 22, 40},
                                         CylinderCase{1, 3, 8, 12}, CylinderCase{0, 2, 8, 12}));

TEST(CylinderObjectTest, BoxAroundTheAxisFromZeroToHeight) {
  // With four sides the ring's points fall on the axes, so the bounds reach the full radius in x
  // and y; a triangle, for one, would fall short.
  scene::CylinderObject cyl(5, 10, 2, 4);
  Box3 b;
  cyl.GetDeformBBox(0, b);
  for (int a = 0; a < 2; ++a) {
    EXPECT_NEAR(b.pmin[a], -5, 1e-5);
    EXPECT_NEAR(b.pmax[a], 5, 1e-5);
  }
  EXPECT_EQ(b.pmin.z, 0);
  EXPECT_EQ(b.pmax.z, 10);
  for (int i = 0; i < cyl.NumPoints(); ++i) {
    const Point3 p = cyl.GetPoint(i);
    const float r = std::sqrt(p.x * p.x + p.y * p.y);
    // Points off the rings are the cap centres, which lie exactly on the axis.
    EXPECT_TRUE(std::fabs(r - 5) < 1e-4f || r == 0) << i;
  }
}

TEST(CylinderObjectTest, ConvertsCopiesAndNotifies) {
  auto* cyl = new scene::CylinderObject(1, 2, 1, 8);
  EXPECT_EQ(cyl->SuperClassID(), SUPERCLASS_GEOMOBJECT);
  EXPECT_EQ(cyl->ClassID(), cylinderObjectClassID);
  EXPECT_TRUE(cyl->IsDeformable());
  ObjectPtr tri(cyl->ConvertToType(0, triObjectClassID));
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->ClassID(), triObjectClassID);
  EXPECT_EQ(tri->NumPoints(), cyl->NumPoints());
  RemapDir remap;
  ObjectPtr copy(static_cast<Object*>(cyl->Clone(remap)));
  auto* c = dynamic_cast<scene::CylinderObject*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->sides(), 8);
  EXPECT_EQ(c->radius(), 1);

  RecordingMaker watcher(cyl);
  cyl->setSides(12);
  EXPECT_EQ(watcher.count(kRefMsgChange), 1);
  EXPECT_EQ(cyl->NumPoints(), 26);
  // This lets cyl go, while tri and copy are objects of their own and last until the end of the
  // scope.
  watcher.DeleteAllRefsFromMe();
}

TEST(EditableMeshTest, CountsAsATriangleMeshAndConvertsToACopy) {
  Mesh m;
  m.setNumVerts(3);
  m.setVert(1, 1, 0, 0);
  m.setVert(2, 0, 1, 0);
  scene::EditableMesh em(m);
  EXPECT_EQ(em.ClassID(), editableMeshClassID);
  EXPECT_EQ(em.SuperClassID(), SUPERCLASS_GEOMOBJECT);
  EXPECT_TRUE(em.IsSubClassOf(triObjectClassID));
  EXPECT_TRUE(em.IsSubClassOf(editableMeshClassID));
  EXPECT_FALSE(em.IsSubClassOf(boxObjectClassID));
  EXPECT_TRUE(em.IsDeformable());

  // em already counts as a triangle mesh, yet a request for the plain class gives a new object
  // with the plain ClassID.
  ObjectPtr tri(em.ConvertToType(0, triObjectClassID));
  ASSERT_NE(tri, nullptr);
  EXPECT_NE(tri.get(), &em);
  EXPECT_EQ(tri->ClassID(), triObjectClassID);
  ASSERT_EQ(tri->NumPoints(), 3);
  tri->SetPoint(1, {5, 5, 5});
  EXPECT_EQ(em.GetPoint(1), Point3(1, 0, 0));
  EXPECT_EQ(em.ConvertToType(0, editableMeshClassID), &em);

  RemapDir remap;
  ObjectPtr copy(static_cast<Object*>(em.Clone(remap)));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ClassID(), editableMeshClassID);
  EXPECT_EQ(copy->GetPoint(2), Point3(0, 1, 0));
}

// Normals, texture coordinates and skin joints come with every copy: the
// conversion to a triangle mesh (which has no joints) and both clones.
TEST(EditableMeshTest, CopiesKeepTheAttributesAndTheJoints) {
  Mesh m;
  m.setNumVerts(2);
  m.normals = {{0, 0, 1}, {0, 1, 0}};
  m.uvs = {{0.25f, 0.5f}, {1, 0}};
  scene::EditableMesh em(m);
  em.skinJoints = {"Hips", "Knee"};

  ObjectPtr tri(em.ConvertToType(0, triObjectClassID));
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(static_cast<TriObject*>(tri.get())->mesh.normals, m.normals);
  EXPECT_EQ(static_cast<TriObject*>(tri.get())->mesh.uvs, m.uvs);
  RemapDir remap;
  ObjectPtr triCopy(static_cast<Object*>(tri->Clone(remap)));
  EXPECT_EQ(static_cast<TriObject*>(triCopy.get())->mesh.normals, m.normals);
  EXPECT_EQ(static_cast<TriObject*>(triCopy.get())->mesh.uvs, m.uvs);
  ObjectPtr copy(static_cast<Object*>(em.Clone(remap)));
  auto* editable = dynamic_cast<scene::EditableMesh*>(copy.get());
  ASSERT_NE(editable, nullptr);
  EXPECT_EQ(editable->mesh.normals, m.normals);
  EXPECT_EQ(editable->mesh.uvs, m.uvs);
  EXPECT_EQ(editable->skinJoints, em.skinJoints);
}

TEST(EditableMeshTest, PointEditsTellTheDependents) {
  auto* em = new scene::EditableMesh;
  RecordingMaker watcher(em);
  // No point was edited before this call: the message goes out because the caller asks for it, not
  // because a difference was found.
  em->PointsWereChanged();
  EXPECT_EQ(watcher.count(kRefMsgChange), 1);
  watcher.DeleteAllRefsFromMe();
}

// make is a plain function pointer, so its lambdas may capture nothing, and their cast to Object*
// gives them the matching return type. name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct HelperCase {
  const char* name;
  Object* (*make)();
  Class_ID id;
};

class HelperObjects : public testing::TestWithParam<HelperCase> {};

TEST_P(HelperObjects, AreNotGeometry) {
  ObjectPtr o(GetParam().make());
  EXPECT_EQ(o->SuperClassID(), SUPERCLASS_HELPER);
  EXPECT_NE(o->SuperClassID(), SUPERCLASS_GEOMOBJECT);
  EXPECT_EQ(o->ClassID(), GetParam().id);
  EXPECT_TRUE(o->IsSubClassOf(GetParam().id));
  EXPECT_FALSE(o->IsSubClassOf(triObjectClassID));
  EXPECT_EQ(o->NumPoints(), 0);
  EXPECT_FALSE(o->IsDeformable());
  EXPECT_EQ(o->ConvertToType(0, triObjectClassID), nullptr);
  RemapDir remap;
  ObjectPtr copy(static_cast<Object*>(o->Clone(remap)));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), o.get());
  EXPECT_EQ(copy->ClassID(), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HelperObjects,
    testing::Values(HelperCase{"Bone", [] { return static_cast<Object*>(new scene::BoneObject); }, boneObjectClassID},
                    HelperCase{"Dummy", [] { return static_cast<Object*>(new scene::DummyObject); },
                               dummyObjectClassID}),
    [](const testing::TestParamInfo<HelperCase>& info) { return std::string(info.param.name); });

}  // namespace
