/*
 * Checks what a node's object goes through when EvalWorldState runs it past the space warps bound
 * to the node. The fixture puts a triangle mesh on a turned and moved node and a TestWarpObject on
 * a second one; a test adjusts them, calls bind and evaluates. The warp object is both control and
 * record: members such as toWorld and instantValidity steer it, while calls, inputs and inputHadTM
 * tell what it was given. The tests follow the state from local points with a matrix to world
 * points without one, and then the copying, sharing, keeping and renewing of results.
 */
#include <gtest/gtest.h>

#include "support/allocation_watch.h"
#include "support/meshes.h"
#include "support/near.h"

#include <cstring>
#include <utility>
#include <vector>

#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/scene.h"
#include "test_warp.h"

namespace {

using scene::Controller;
using scene::Node;
using scenetest::TestWarpMod;
using scenetest::TestWarpObject;

// A skin mesh on a moved node, and a space-warp node carrying the test warp.
class PipelineTest : public testing::Test {
 protected:
  void SetUp() override {
    mesh = new scene::EditableMesh(triangleMesh());
    skin = scene.createNode("skin", nullptr, mesh);
    // Points stand on the left, as in p * tm, so a point is first turned about the origin and then
    // moved by 10 along x. In the other order the offset would be turned too.
    skinTM = RotateZMatrix(0.5f) * TransMatrix({10, 0, 0});
    skin->setLocalTM(skinTM);
    warp = new TestWarpObject;
    warpNode = scene.createNode("warp", nullptr, warp);
  }

  // The cast suits warpNode alone, which carries a TestWarpObject. It keeps a null as null, so the
  // tests can assert on the result before they evaluate.
  TestWarpMod* bind() { return static_cast<TestWarpMod*>(scene.bindToWarp(skin, warpNode)); }

  // Copies the values out, because a state refers to an object that a later evaluation may fill
  // again. os.obj must not be null.
  std::vector<Point3> points(const ObjectState& os) {
    std::vector<Point3> out;
    for (int i = 0; i < os.obj->NumPoints(); ++i) out.push_back(os.obj->GetPoint(i));
    return out;
  }

  scene::Scene scene;
  // A raw pointer that the fixture never deletes. A test that gives skin another object works
  // through its own pointer from then on, or sets this one anew.
  scene::EditableMesh* mesh;
  Node* skin;
  Matrix3 skinTM;
  TestWarpObject* warp;
  Node* warpNode;
};

TEST_F(PipelineTest, WarpPutsThePointsInWorldSpace) {
  ASSERT_NE(bind(), nullptr);
  const ObjectState& os = skin->EvalWorldState(0);
  ASSERT_NE(os.obj, nullptr);
  EXPECT_NE(os.obj, mesh);
  EXPECT_TRUE(os.obj->IsSubClassOf(triObjectClassID));
  // No matrix means that the points are already in world space; applying the node's transformation
  // again would move them twice.
  EXPECT_EQ(os.GetTM(), nullptr);
  const Mesh base = triangleMesh();
  ASSERT_EQ(os.obj->NumPoints(), 3);
  for (int i = 0; i < 3; ++i) expectNear(os.obj->GetPoint(i), base.verts[i] * skinTM);
}

TEST_F(PipelineTest, AfterWarpsIsIdentityExactlyWhenTheWarpClearedTheTM) {
  ASSERT_NE(bind(), nullptr);
  const Matrix3 after = skin->GetObjectTMAfterWarps(0);
  // Comparing with the whole mask requires every identity flag to be set, not just some of them.
  EXPECT_EQ(after.GetIdentFlags() & MAT_IDENT, MAT_IDENT);
  EXPECT_EQ(after, Matrix3(true));
  expectMatrixNear(skin->GetObjectTMBeforeWarps(0), skinTM);

  warp->toWorld = false;
  // The result so far is valid for all times, so without this message the next call would be
  // answered from it and the new flag would go unnoticed.
  warp->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  const Matrix3 kept = skin->GetObjectTMAfterWarps(0);
  EXPECT_FALSE(kept.IsIdentity());
  expectMatrixNear(kept, skinTM);

  // A node without warps answers its object transformation.
  expectMatrixNear(warpNode->GetObjectTMAfterWarps(0), warpNode->GetObjectTM(0));
}

TEST_F(PipelineTest, BaseObjectIsNeverModified) {
  ASSERT_NE(bind(), nullptr);
  for (TimeValue t : {0, 160, 320}) skin->EvalWorldState(t);
  const Mesh base = triangleMesh();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mesh->GetPoint(i), base.verts[i]);
  for (Object* input : warp->inputs) EXPECT_NE(input, mesh);
}

TEST_F(PipelineTest, TriangleMeshBaseIsCopiedBeforeTheWarpsRun) {
  // This base already has the class the warps work on, so no conversion is needed that would
  // separate the two as a side effect; the copy has to be made all the same.
  TriObject* tri = NewTriObject();
  tri->mesh = triangleMesh();
  skin->setObjectRef(tri);
  ASSERT_NE(bind(), nullptr);
  const ObjectState& os = skin->EvalWorldState(0);
  EXPECT_NE(os.obj, tri);
  ASSERT_EQ(warp->inputs.size(), 1u);
  EXPECT_NE(warp->inputs[0], tri);
  const Mesh base = triangleMesh();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tri->GetPoint(i), base.verts[i]);
    expectNear(os.obj->GetPoint(i), base.verts[i] * skinTM);
  }
}

// The copy the warps work on has the base's normals and texture coordinates.
TEST_F(PipelineTest, TheWarpsCopyKeepsTheAttributes) {
  mesh->mesh.normals.assign(3, {0, 0, 1});
  mesh->mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
  ASSERT_NE(bind(), nullptr);
  skin->EvalWorldState(0);
  ASSERT_EQ(warp->inputs.size(), 1u);
  auto* input = dynamic_cast<TriObject*>(warp->inputs[0]);
  ASSERT_NE(input, nullptr);
  EXPECT_NE(input, mesh);
  EXPECT_EQ(input->mesh.normals, mesh->mesh.normals);
  EXPECT_EQ(input->mesh.uvs, mesh->mesh.uvs);
}

TEST_F(PipelineTest, PrimitiveBaseIsConvertedToATriangleMesh) {
  auto* box = new scene::BoxObject(2, 2, 2);
  skin->setObjectRef(box);
  ASSERT_NE(bind(), nullptr);
  const ObjectState& os = skin->EvalWorldState(0);
  // The result is a plain triangle mesh, no longer a box, and its points keep the box's order, as
  // the loop below relies on.
  EXPECT_EQ(os.obj->ClassID(), triObjectClassID);
  EXPECT_EQ(os.obj->SuperClassID(), SUPERCLASS_GEOMOBJECT);
  ASSERT_EQ(os.obj->NumPoints(), 8);
  for (int i = 0; i < 8; ++i) expectNear(os.obj->GetPoint(i), box->GetPoint(i) * skinTM);
}

TEST_F(PipelineTest, ObjectThatCannotBecomeAMeshSkipsTheWarp) {
  auto* dummy = new scene::DummyObject;
  skin->setObjectRef(dummy);
  ASSERT_NE(bind(), nullptr);
  const ObjectState& os = skin->EvalWorldState(0);
  EXPECT_EQ(os.obj, dummy);
  // A dummy offers no conversion to a triangle mesh, so the state passes by the warp unchanged,
  // with the dummy itself and its matrix still in it.
  EXPECT_EQ(warp->calls, 0);
  ASSERT_NE(os.GetTM(), nullptr);
  expectMatrixNear(*os.GetTM(), skinTM);
}

TEST_F(PipelineTest, DisabledWarpIsSkipped) {
  TestWarpMod* mod = bind();
  ASSERT_NE(mod, nullptr);
  mod->SetFlag(MOD_DISABLED);
  mod->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  // The binding stays in place and only its turn is skipped, so the points remain local and the
  // matrix is still needed.
  const ObjectState& os = skin->EvalWorldState(0);
  EXPECT_EQ(warp->calls, 0);
  ASSERT_NE(os.GetTM(), nullptr);
  expectMatrixNear(skin->GetObjectTMAfterWarps(0), skinTM);
}

TEST_F(PipelineTest, WarpsRunInBindingOrder) {
  auto* second = new TestWarpObject;
  Node* secondNode = scene.createNode("warp2", nullptr, second);
  ASSERT_NE(bind(), nullptr);
  ASSERT_NE(scene.bindToWarp(skin, secondNode), nullptr);
  EXPECT_EQ(skin->numWarps(), 2);
  EXPECT_EQ(skin->NumRefs(), 3);
  skin->EvalWorldState(0);
  ASSERT_EQ(warp->inputHadTM.size(), 1u);
  ASSERT_EQ(second->inputHadTM.size(), 1u);
  EXPECT_TRUE(warp->inputHadTM[0]);
  // The second warp gets the first one's result, already in world space.
  EXPECT_FALSE(second->inputHadTM[0]);
  // Both warps receive the same object: one copy of the base serves the whole chain.
  EXPECT_EQ(second->inputs[0], warp->inputs[0]);
}

TEST_F(PipelineTest, ResultIsKeptWhileValidForever) {
  ASSERT_NE(bind(), nullptr);
  const ObjectState& first = skin->EvalWorldState(0);
  const ObjectState& again = skin->EvalWorldState(0);
  // Even a distant time is answered from the kept result, since neither the node nor the warp
  // varies with time.
  skin->EvalWorldState(4800);
  EXPECT_EQ(warp->calls, 1);
  // Equal addresses show that the caller gets a reference to a kept state, not a fresh one for
  // each call.
  EXPECT_EQ(&first, &again);
}

TEST_F(PipelineTest, InstantValidityEvaluatesAgainWhenTimeMoves) {
  // The warp's result now holds only for the moment it was made for, so a repeated time costs
  // nothing and a new time costs one call.
  warp->instantValidity = true;
  ASSERT_NE(bind(), nullptr);
  skin->EvalWorldState(0);
  skin->EvalWorldState(0);
  EXPECT_EQ(warp->calls, 1);
  skin->EvalWorldState(10);
  EXPECT_EQ(warp->calls, 2);
  // Going back to time 0 needs a third call: the last result is kept, not one for each time.
  skin->EvalWorldState(0);
  EXPECT_EQ(warp->calls, 3);
}

TEST_F(PipelineTest, ANewEvaluationCopiesIntoThePreviousResultsArrays) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  warp->instantValidity = true;
  // 100 sides and 51 rings with two cap centres make 5102 points, so an array of the mesh stands
  // out clearly from small allocations.
  skin->setObjectRef(new scene::CylinderObject(5, 10, 50, 100));
  ASSERT_NE(bind(), nullptr);
  const ObjectState& first = skin->EvalWorldState(0);
  const std::vector<Point3> before = points(first);
  const size_t vertexBytes = before.size() * sizeof(Point3);

  // Started only after the first evaluation and the copy into before, whose arrays are as large as
  // the limit. For the same reason points(next) has to wait until the largest request has been
  // checked.
  AllocationWatch watch;
  const ObjectState& next = skin->EvalWorldState(10);
  EXPECT_EQ(warp->calls, 2);
  // Nothing as large as one of the mesh's arrays was asked for.
  EXPECT_LT(watch.largest(), vertexBytes);
  // The copy is the base's mesh again, not the last result moved once more.
  EXPECT_EQ(points(next), before);
}

// Whether the host hands a binding the base's points shared or copied, a
// binding that writes them in place writes a copy: the base keeps its points,
// and every evaluation starts again from them.
TEST_F(PipelineTest, ABindingWritingThePointsInPlaceNeverChangesTheBase) {
  auto* cylinder = new scene::CylinderObject(5, 10, 4, 8);
  skin->setObjectRef(cylinder);
  ASSERT_NE(bind(), nullptr);
  warp->instantValidity = true;
  // The points stay in the node's own space, so results can be compared with the base without a
  // matrix.
  warp->toWorld = false;
  // A copy of the values, so that a write reaching the cylinder's array would show as a
  // difference.
  const std::vector<Point3> base(cylinder->mesh().verts);
  Node* bone = scene.createNode("bone", nullptr, new scene::BoneObject);
  warp->bones = {bone};
  for (bool claims : {false, true}) {
    SCOPED_TRACE(claims ? "claims to replace the points" : "writes in place");
    warp->claimsToReplacePoints = claims;
    // The time differs from one evaluation to the next, also between the last pass of one round
    // and the first of the other (20, then 10), so each pass really runs the warp.
    for (TimeValue t : {10, 20}) {
      bone->setLocalTM(TransMatrix({0, 0, float(t)}));
      const std::vector<Point3> result = points(skin->EvalWorldState(t));
      ASSERT_EQ(result.size(), base.size());
      // Had the second pass started from the first one's result, the point would have moved by 10
      // + 20 = 30 instead of 20.
      EXPECT_EQ(result[3], base[3] + Point3(0, 0, float(t)));
      EXPECT_EQ(std::vector<Point3>(cylinder->mesh().verts), base);
    }
  }
}

// A result reads its base's faces without a copy of its own. A binding that
// changes the faces, or anyone writing into the result, changes a copy: the
// base keeps its faces, and the next evaluation starts again from them.
TEST_F(PipelineTest, AResultReadsTheBasesFacesUntilSomethingChangesThem) {
  warp->instantValidity = true;
  auto* cylinder = new scene::CylinderObject(5, 10, 4, 8);
  skin->setObjectRef(cylinder);
  ASSERT_NE(bind(), nullptr);
  // Copied by value, since the comparisons below need the corners as they were at the start.
  const Face base = cylinder->mesh().faces.at(0);
  auto resultMesh = [](const ObjectState& os) -> Mesh& { return static_cast<TriObject*>(os.obj)->mesh; };

  const DWORD MARK = 0xBEEF;
  // changes is what the binding declares, and flip is whether it really alters a face. The second
  // case alters one while declaring nothing, so an empty mask has to be taken as possibly changing
  // anything.
  struct Case {
    const char* what;
    ChannelMask changes;
    bool flip;
  } cases[] = {
      {"geometry only", GEOM_CHANNEL, false},
      {"says nothing", 0, true},
      {"topology", GEOM_CHANNEL | TOPO_CHANNEL, true},
  };
  TimeValue t = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    warp->changes = c.changes;
    warp->flipFirstFace = c.flip;
    // Each evaluation gets a time of its own, because the result holds only for the instant it was
    // made for.
    Mesh& first = resultMesh(skin->EvalWorldState(t += 10));
    EXPECT_EQ(first.faces.sharesWith(cylinder->mesh().faces), !c.flip);
    // A write into the result from outside. Where the faces were shared until now, it must first
    // part them from the cylinder's.
    first.faces[0].smGroup = MARK;
    EXPECT_NE(cylinder->mesh().faces[0].smGroup, MARK);

    const Mesh& next = resultMesh(skin->EvalWorldState(t += 10));
    // The mark would still be here if the faces had been kept from the last result instead of
    // taken from the base again.
    EXPECT_NE(next.faces[0].smGroup, MARK);
    // A binding that flips the first face sees the base's faces every time.
    EXPECT_EQ(next.faces[0].v[0], c.flip ? base.v[2] : base.v[0]);
    EXPECT_EQ(cylinder->mesh().faces[0].v[0], base.v[0]);
    EXPECT_EQ(next.faces.size(), cylinder->mesh().faces.size());
  }

  // An edit of the base's faces that keeps their count.
  warp->changes = GEOM_CHANNEL;
  warp->flipFirstFace = false;
  auto* editable = new scene::EditableMesh(cylinder->mesh());
  skin->setObjectRef(editable);
  skin->EvalWorldState(t += 10);
  // Swapping two corners leaves the count at 80, so comparing sizes alone would miss this edit.
  std::swap(editable->mesh.faces[0].v[0], editable->mesh.faces[0].v[1]);
  editable->NotifyDependents(FOREVER, PART_TOPO, kRefMsgChange);
  const Mesh& edited = resultMesh(skin->EvalWorldState(t += 10));
  EXPECT_EQ(edited.faces[0].v[0], base.v[1]);
  // After the edit the result shares the new faces again, rather than holding on to a copy.
  EXPECT_TRUE(edited.faces.sharesWith(editable->mesh.faces));
}

TEST_F(PipelineTest, AnimatedNodeLimitsTheResultsValidity) {
  Controller c;
  c.setPositionKey(0, {0, 0, 0});
  c.setPositionKey(100, {10, 0, 0});
  skin->setController(c);
  ASSERT_NE(bind(), nullptr);
  skin->EvalWorldState(50);
  skin->EvalWorldState(50);
  EXPECT_EQ(warp->calls, 1);
  const ObjectState& os = skin->EvalWorldState(60);
  EXPECT_EQ(warp->calls, 2);
  // The node covers 10 units in 100 steps, so at time 60 it stands at x = 6; the mesh's point 1
  // adds 1, which gives 7. The controller has replaced skinTM here.
  expectNear(os.obj->GetPoint(1), {7, 0, 0});
  // Past the last key the node holds still: one evaluation serves all later times.
  skin->EvalWorldState(200);
  skin->EvalWorldState(900);
  EXPECT_EQ(warp->calls, 3);
}

TEST_F(PipelineTest, BoneChangeEvaluatesAgain) {
  Node* bone = scene.createNode("bone", nullptr, new scene::BoneObject);
  warp->bones = {bone};
  ASSERT_NE(bind(), nullptr);
  skin->EvalWorldState(0);
  skin->EvalWorldState(0);
  EXPECT_EQ(warp->calls, 1);
  // The time stays at 0 and neither skin nor the warp is touched, so the bone's change alone has
  // to make the kept result invalid.
  bone->setLocalTM(TransMatrix({0, 0, 5}));
  const ObjectState& os = skin->EvalWorldState(0);
  EXPECT_EQ(warp->calls, 2);
  // The origin is not affected by the turn and goes to (10, 0, 0); the bone then lifts it to (10,
  // 0, 5).
  expectNear(os.obj->GetPoint(0), Point3(0, 0, 0) * skinTM + Point3(0, 0, 5));
}

TEST_F(PipelineTest, BaseObjectChangeEvaluatesAgain) {
  auto* box = new scene::BoxObject(2, 2, 2);
  skin->setObjectRef(box);
  ASSERT_NE(bind(), nullptr);
  skin->EvalWorldState(0);
  box->setHeightSegs(2);
  const ObjectState& os = skin->EvalWorldState(0);
  EXPECT_EQ(warp->calls, 2);
  // Two height segments make three layers of four points.
  EXPECT_EQ(os.obj->NumPoints(), 12);

  mesh = new scene::EditableMesh(triangleMesh());
  skin->setObjectRef(mesh);
  skin->EvalWorldState(0);
  mesh->SetPoint(0, {0, 0, 1});
  // Follows the point edit, so that skin hears of it and does not answer from its kept result.
  mesh->PointsWereChanged();
  const ObjectState& edited = skin->EvalWorldState(0);
  // One call each for the first box, the changed box, the new mesh and the edited mesh.
  EXPECT_EQ(warp->calls, 4);
  expectNear(edited.obj->GetPoint(0), Point3(0, 0, 1) * skinTM);
}

TEST_F(PipelineTest, BoundNodeAsItsOwnBoneSeesTheStateBeforeTheWarps) {
  // The warp asks its bones for their state while skin is still being evaluated. The inner request
  // is answered with the base object and its matrix, which keeps the evaluation from calling
  // itself without end.
  warp->bones = {skin};
  ASSERT_NE(bind(), nullptr);
  const ObjectState& os = skin->EvalWorldState(0);
  EXPECT_EQ(warp->calls, 1);
  ASSERT_EQ(warp->bonesSeen.size(), 1u);
  EXPECT_EQ(warp->bonesSeen[0].obj, mesh);
  ASSERT_TRUE(warp->bonesSeen[0].hasTM);
  expectMatrixNear(warp->bonesSeen[0].tm, skinTM);
  // The outer evaluation's own state was not disturbed by the inner one.
  EXPECT_EQ(os.GetTM(), nullptr);
  EXPECT_NE(os.obj, mesh);
}

TEST_F(PipelineTest, NodeWithoutObjectHasNoState) {
  Node* empty = scene.createNode("empty");
  empty->setLocalTM(TransMatrix({1, 2, 3}));
  // The binding is accepted on a node without an object; there is just nothing to run it on.
  ASSERT_NE(scene.bindToWarp(empty, warpNode), nullptr);
  EXPECT_EQ(empty->EvalWorldState(0).obj, nullptr);
  EXPECT_EQ(warp->calls, 0);
  // No points were put anywhere: the object transformation stands.
  expectMatrixNear(empty->GetObjectTMAfterWarps(0), TransMatrix({1, 2, 3}));
}

}  // namespace

namespace {

// A new result's faces are whole in the result and there before any binding
// that may look at them.
struct FacesCase {
  const char* what;
  // The channels the binding says it reads. Zero says nothing, so the faces have to be ready for
  // it as if it had named them.
  ChannelMask uses;
  bool looks;  // the binding counts the faces it is handed
};

// PipelineTest is an ordinary fixture, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class NewResultFaces : public PipelineTest, public testing::WithParamInterface<FacesCase> {};

TEST_P(NewResultFaces, AreWholeInTheResultAndBeforeABindingThatMayLook) {
  // 400 sides and 200 height segments give 2 * 400 * 201 = 160800 faces.
  auto* cylinder = new scene::CylinderObject(5, 10, 200, 400);
  skin->setObjectRef(cylinder);
  // The warp declares that it changes points alone, so the result's faces must still equal the
  // cylinder's.
  warp->changes = GEOM_CHANNEL;
  warp->uses = GetParam().uses;
  warp->countFaces = GetParam().looks;
  ASSERT_NE(bind(), nullptr);
  const ObjectState& os = skin->EvalWorldState(0);
  ASSERT_TRUE(os.obj->IsSubClassOf(triObjectClassID));
  const Mesh& result = static_cast<TriObject*>(os.obj)->mesh;
  ASSERT_EQ(result.faces.size(), cylinder->mesh().faces.size());
  // The sizes were asserted equal just before, so the comparison stays within both arrays.
  EXPECT_EQ(0, std::memcmp(result.faces.data(), cylinder->mesh().faces.data(), sizeof(Face) * result.faces.size()));
  // Comparing with a list of one entry checks two things: the binding looked once, and it already
  // found the full number of faces then.
  if (GetParam().looks) EXPECT_EQ(warp->facesSeen, std::vector<size_t>{cylinder->mesh().faces.size()});
}

INSTANTIATE_TEST_SUITE_P(Bindings, NewResultFaces,
                         testing::Values(FacesCase{"PointsAlone", GEOM_CHANNEL, false},
                                         FacesCase{"PointsAndFaces", GEOM_CHANNEL | TOPO_CHANNEL, true},
                                         FacesCase{"SaysNothing", 0, true}),
                         [](const testing::TestParamInfo<FacesCase>& info) { return info.param.what; });

}  // namespace
