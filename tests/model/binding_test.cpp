// The binding modifier: its references, its validity, its self-deletion when
// the skeleton or the bound node goes, and the deformation of a bound mesh
// through a real scene evaluation.
#include <cmath>
#include <string>
#include <vector>

#include "model/svmodobj.h"
#include "host/quat.h"
#include "narrowing_block.h"
#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"
#include "support/warp_fixture.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

// Ten whole frames, so half of it is frame 5 exactly. It is far enough from frame 0 for the keyed
// turn of the later tests to show.
constexpr TimeValue kLater = 10 * TICKS_PER_FRAME;

// Compares each coordinate on its own, so a failure names the axis. The tolerance absorbs the
// float rounding of points that went through rotation matrices.
void expectNear(const Point3& got, const Point3& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// Adds to the fixture's skeleton a box node that stands 20 units out on the x axis. It is not
// bound yet: each test decides how its binding comes about.
class BindingTest : public WarpTest {
 protected:
  void SetUp() override {
    body = scene.createNode("Body", nullptr, new scene::BoxObject(2, 2, 2));
    body->setLocalTM(TransMatrix(Point3(20, 0, 0)));
  }
  // Tells whether target still counts maker among its dependents. Several callers ask this after
  // maker was deleted, so the pointer serves as an address to look for and must not be followed.
  static bool listed(ReferenceTarget* target, ReferenceMaker* maker) { return timesListed(target, maker) > 0; }

  scene::Node* body;
};

// Makes the binding directly from the skeleton, without putting it on the node, so the test has to
// delete it itself. Slot 0 is the skeleton and slot 1 the node.
TEST_F(BindingTest, BindingRefersToTheSkeletonAndTheNode) {
  Modifier* made = warp->CreateWSMMod(body);
  auto* mod = dynamic_cast<SkelvaneMod*>(made);
  ASSERT_NE(mod, nullptr);
  EXPECT_EQ(mod->warp, warp);
  EXPECT_EQ(mod->node, body);
  EXPECT_EQ(mod->NumRefs(), 2);
  EXPECT_EQ(mod->GetReference(0), warp);
  EXPECT_EQ(mod->GetReference(1), body);
  // Indices on either side of the two slots read as null.
  EXPECT_EQ(mod->GetReference(2), nullptr);
  EXPECT_EQ(mod->GetReference(-1), nullptr);
  EXPECT_EQ(timesListed(warp, mod), 1);
  EXPECT_EQ(timesListed(body, mod), 1);

  // Setting a slot that does not exist must change neither of the two that do.
  mod->SetReference(2, warpNode);
  EXPECT_EQ(mod->GetReference(0), warp);
  EXPECT_EQ(mod->GetReference(1), body);

  // Deleting the binding gives up both references, but the skeleton lives on because its own node
  // still refers to it.
  mod->DeleteMe();
  EXPECT_FALSE(listed(warp, mod));
  EXPECT_FALSE(listed(body, mod));
  EXPECT_EQ(warpNode->GetObjectRef(), warp);
}

TEST_F(BindingTest, IdentityAndTextsComeFromTheStringTable) {
  SkelvaneMod mod;
  std::string s;
  mod.GetClassName(s);
  EXPECT_EQ(s, "Skelvane");
  EXPECT_EQ(mod.GetObjectName(), "Skelvane Binding");
  EXPECT_EQ(mod.ClassID(), Class_ID(0x36596560, 0x36596561));
  EXPECT_EQ(mod.SuperClassID(), 0x820u);
  // The binding declares the same single channel as read and as changed: it moves points and
  // leaves the rest of the mesh alone.
  EXPECT_EQ(mod.ChannelsUsed(), GEOM_CHANNEL);
  EXPECT_EQ(mod.ChannelsChanged(), GEOM_CHANNEL);
  EXPECT_EQ(mod.InputType(), triObjectClassID);
  ModContext mc;
  EXPECT_EQ(mod.DependOnTopology(mc), 1);
}

TEST_F(BindingTest, UnboundBindingDoesNothingAndIsValidForever) {
  auto* mod = new SkelvaneMod;
  EXPECT_EQ(mod->GetReference(0), nullptr);
  EXPECT_EQ(mod->GetReference(1), nullptr);
  EXPECT_EQ(mod->LocalValidity(kLater), FOREVER);

  TriObject* tri = NewTriObject();
  // One vertex without faces is enough, as only positions are checked.
  tri->mesh.verts = {{1, 2, 3}};
  ObjectState os(tri);
  const Matrix3 tm = TransMatrix(Point3(5, 0, 0));
  os.SetTM(&tm, FOREVER);
  ModContext mc;
  mod->ModifyObject(kLater, mc, &os, body);
  // The point must stay in object space with its matrix still beside it. Had the binding applied
  // the matrix, x would be 1 + 5 = 6 and the matrix would be gone from the state, as it is after a
  // real deformation.
  EXPECT_EQ(tri->mesh.verts[0], Point3(1, 2, 3));
  ASSERT_NE(os.GetTM(), nullptr);
  EXPECT_EQ(tri->ChannelValidity(kLater, GEOM_CHAN_NUM), FOREVER);
  tri->DeleteThis();

  // The host restores the references of a loaded binding one by one.
  mod->MakeRefByID(FOREVER, 0, warp);
  // The skeleton alone is not enough; the validity shrinks to the instant once the node is there
  // too.
  EXPECT_EQ(mod->LocalValidity(kLater), FOREVER);
  mod->MakeRefByID(FOREVER, 1, body);
  EXPECT_EQ(mod->LocalValidity(kLater), Interval(kLater, kLater));
  mod->DeleteMe();
}

TEST_F(BindingTest, EitherMissingReferenceMakesTheValidityForever) {
  // Each binding lacks the other's reference, so a check of just one slot would let one of the two
  // cases fail.
  auto* noNode = new SkelvaneMod(warp, nullptr);
  auto* noWarp = new SkelvaneMod(nullptr, body);
  EXPECT_EQ(noNode->LocalValidity(0), FOREVER);
  EXPECT_EQ(noWarp->LocalValidity(0), FOREVER);
  noNode->DeleteMe();
  noWarp->DeleteMe();
  EXPECT_EQ(warpNode->GetObjectRef(), warp);
}

// No bones are set here, and later the skeleton is switched off as well. Neither widens the
// validity, so a kept result is not carried over to another time.
TEST_F(BindingTest, ValidityIsTheInstantEvenWithNothingToDeform) {
  Modifier* mod = scene.bindToWarp(body, warpNode);
  ASSERT_NE(mod, nullptr);
  for (TimeValue t : {0, 1, kLater, -4800}) EXPECT_EQ(mod->LocalValidity(t), Interval(t, t));
  warp->paramBlock->SetValue(PARAM_OFF, 0, 1);
  EXPECT_EQ(mod->LocalValidity(kLater), Interval(kLater, kLater));

  mod->SetFlag(MOD_DISABLED);
  // A disabled binding returns an empty interval. Both its ends are TIME_NEGINFINITY, yet Empty()
  // holds for it, which sets it apart from an instant such as (t, t).
  const Interval disabled = mod->LocalValidity(kLater);
  EXPECT_TRUE(disabled.Empty());
  EXPECT_EQ(disabled, Interval(TIME_NEGINFINITY, TIME_NEGINFINITY));
  mod->ClearFlag(MOD_DISABLED);
  EXPECT_EQ(mod->LocalValidity(kLater), Interval(kLater, kLater));
}

// The block claims its master frame holds from tick 0 to 10, and kLater lies beyond that.
// Intersecting the two would give an empty interval, so the result shows that the block's interval
// is dropped.
TEST_F(BindingTest, ValidityReadsTheMasterFrameAtTheTimeButIgnoresIt) {
  auto* block = new NarrowingBlock;
  block->narrowing[PARAM_MASTER_FRAME] = Interval(0, 10);
  warp->ReplaceReference(0, block);
  Modifier* mod = scene.bindToWarp(body, warpNode);
  ASSERT_NE(mod, nullptr);
  // Forgets reads made while binding, so that the single read counted below belongs to
  // LocalValidity.
  block->reads.clear();
  EXPECT_EQ(mod->LocalValidity(kLater), Interval(kLater, kLater));
  ASSERT_EQ(block->reads.size(), 1u);
  EXPECT_EQ(block->reads[0].index, PARAM_MASTER_FRAME);
  EXPECT_EQ(block->reads[0].t, kLater);
  EXPECT_TRUE(block->reads[0].asInt);
}

TEST_F(BindingTest, OnlyATargetDeletionEndsTheBinding) {
  Modifier* mod = scene.bindToWarp(body, warpNode);
  ASSERT_NE(mod, nullptr);
  PartID part = PART_ALL;
  for (RefMessage m : {0, kRefMsgChange, 31, 33, kRefMsgGetParamName})
    EXPECT_EQ(mod->NotifyRefChanged(FOREVER, warp, part, m), REF_SUCCEED) << m;
  EXPECT_EQ(body->warp(0), mod);

  // The message is sent by hand, so the skeleton itself stays. The binding deletes itself during
  // this call, and mod must not be used afterwards; the checks go through the body and the
  // skeleton instead.
  EXPECT_EQ(mod->NotifyRefChanged(FOREVER, warp, part, kRefMsgTargetDeleted), REF_STOP);
  EXPECT_EQ(body->numWarps(), 0);
  EXPECT_FALSE(body->HasDependents());
  EXPECT_EQ(warp->Dependents(), std::vector<ReferenceMaker*>{warpNode});
}

// A clone refers to the same skeleton and node rather than to copies of them, and is listed as a
// dependent in its own right. Cloning an unbound binding has to cope with two null slots.
TEST_F(BindingTest, CloneSharesTheSkeletonAndTheNode) {
  Modifier* mod = scene.bindToWarp(body, warpNode);
  ASSERT_NE(mod, nullptr);
  RemapDir remap;
  auto* clone = dynamic_cast<SkelvaneMod*>(mod->Clone(remap));
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, mod);
  EXPECT_EQ(clone->GetReference(0), warp);
  EXPECT_EQ(clone->GetReference(1), body);
  EXPECT_EQ(timesListed(warp, clone), 1);

  SkelvaneMod unbound;
  auto* bare = dynamic_cast<SkelvaneMod*>(unbound.Clone(remap));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetReference(0), nullptr);
  EXPECT_EQ(bare->GetReference(1), nullptr);
  bare->DeleteThis();
  clone->DeleteMe();
  EXPECT_FALSE(listed(body, clone));
}

TEST_F(BindingTest, DeletingTheSkeletonNodeDeletesEveryBinding) {
  Modifier* mod = scene.bindToWarp(body, warpNode);
  ASSERT_NE(mod, nullptr);
  RemapDir remap;
  // The clone is a second dependent of the body and the skeleton, made without bindToWarp. It can
  // learn of the deletion through its references, not through the node's list of warps.
  RefTargetHandle clone = mod->Clone(remap);
  ASSERT_EQ(body->Dependents().size(), 2u);

  ASSERT_TRUE(scene.deleteNode(warpNode));
  EXPECT_EQ(body->numWarps(), 0);
  EXPECT_FALSE(listed(body, mod));
  EXPECT_FALSE(listed(body, clone));
  EXPECT_FALSE(body->HasDependents());
  // The node evaluates as if it had never been bound.
  const ObjectState& os = body->EvalWorldState(0);
  // An evaluation without a binding leaves the points in object space and hands out the node's
  // matrix, where a bound one gives null.
  ASSERT_NE(os.GetTM(), nullptr);
  EXPECT_EQ(os.GetTM()->GetTrans(), Point3(20, 0, 0));
}

TEST_F(BindingTest, DeletingTheBoundNodeDeletesEveryBindingButNotTheSkeleton) {
  scene::Node* a = bone("A", {0, 0, 0});
  setBones({a});
  Modifier* mod = scene.bindToWarp(body, warpNode);
  ASSERT_NE(mod, nullptr);
  RemapDir remap;
  RefTargetHandle clone = mod->Clone(remap);
  // Makes sure the clone was listed to begin with; otherwise its absence below would prove
  // nothing.
  ASSERT_TRUE(listed(warp, clone));

  ASSERT_TRUE(scene.deleteNode(body));
  EXPECT_FALSE(listed(warp, mod));
  EXPECT_FALSE(listed(warp, clone));
  EXPECT_EQ(warp->Dependents(), std::vector<ReferenceMaker*>{warpNode});
  EXPECT_EQ(warpNode->GetObjectRef(), warp);
  // The skeleton keeps its bones and their influence entries: losing a bound mesh takes away the
  // binding and nothing of the setup.
  EXPECT_EQ(bones(), std::vector<INode*>{a});
  EXPECT_STREQ(warp->influence->entries[0].boneName, "A");
}

TEST_F(BindingTest, EditingRemembersTheInterfaceUntilItEnds) {
  SkelvaneMod mod;
  // The edit state is shared by the whole program, so it is cleared first; a pointer left from
  // earlier could otherwise satisfy the next check.
  editState().modEditInterface = nullptr;
  mod.BeginEditParams(&ip, 0, nullptr);
  EXPECT_EQ(editState().modEditInterface, &ip);
  mod.EndEditParams(&ip, END_EDIT_REMOVEUI, nullptr);
  EXPECT_EQ(editState().modEditInterface, nullptr);
}

// A chain A→B lying along x from the origin; A turns about z, so B's frame
// turns rigidly with it and a mesh bound to B alone turns about the origin.
class SceneDeformTest : public BindingTest {
 protected:
  // The base SetUp has to run first, since it makes the body. A turns by 90 degrees up to kLater,
  // so the body's origin at (20, 0, 0) ends on the y axis, still 20 from the centre. Halfway its x
  // is 20 * cos 45°, about 14.14.
  void SetUp() override {
    BindingTest::SetUp();
    a = bone("A", {0, 0, 0});
    scene::Controller turn;
    turn.setRotationKey(0, Quat());
    turn.setRotationKey(kLater, QFromAngAxis(float(M_PI / 2), Point3(0, 0, 1)));
    a->setController(turn);
    b = bone("B", {10, 0, 0}, a);
    // Only B is a bone of the skeleton, so A's turn must arrive through the hierarchy. With a
    // single bone there is nothing to blend.
    setBones({b});
  }
  // The node's object-space points placed in world space at t, without warps.
  std::vector<Point3> restWorld(scene::Node* n, TimeValue t) {
    // Takes the node's base object, before any binding has worked on it, so the points serve as
    // the expected starting place.
    Object* obj = n->GetObjectRef();
    const Matrix3 tm = n->GetObjectTM(t);
    std::vector<Point3> pts;
    for (int i = 0; i < obj->NumPoints(); ++i) pts.push_back(obj->GetPoint(i) * tm);
    return pts;
  }
  // Holds only while the master frame is 0. A stands at the origin unturned at that frame, so its
  // matrix there is the identity and its matrix at t is the whole movement since the rest pose.
  void expectTurnedWithA(scene::Node* n, TimeValue t) {
    const std::vector<Point3> rest = restWorld(n, 0);
    const Matrix3 turn = a->GetNodeTM(t);
    const ObjectState& os = n->EvalWorldState(t);
    ASSERT_NE(os.obj, nullptr);
    // A null matrix means the points are already in world space, so they are compared without a
    // further transform.
    EXPECT_EQ(os.GetTM(), nullptr);
    ASSERT_EQ(os.obj->NumPoints(), static_cast<int>(rest.size()));
    for (size_t i = 0; i < rest.size(); ++i) expectNear(os.obj->GetPoint(int(i)), rest[i] * turn);
  }

  scene::Node *a, *b;
};

// Asking again at the same time, with nothing changed, is answered from the
// kept evaluation: the object handed out earlier stays the one handed out.
TEST_F(SceneDeformTest, ASecondEvaluationAtTheSameTimeKeepsTheFirstResult) {
  ASSERT_NE(scene.bindToWarp(body, warpNode), nullptr);
  for (TimeValue t : {TimeValue(0), kLater / 2, kLater}) {
    Object* first = body->EvalWorldState(t).obj;
    // Asking for the matrix between the two evaluations must not discard the kept object either.
    body->GetObjectTMAfterWarps(t);
    EXPECT_EQ(body->EvalWorldState(t).obj, first) << t;
  }
}

TEST_F(SceneDeformTest, BoundBoxTurnsWithTheLinkedBone) {
  ASSERT_NE(scene.bindToWarp(body, warpNode), nullptr);
  expectTurnedWithA(body, kLater);
  // Halfway the box has turned 45 degrees: its centre left the x axis.
  expectTurnedWithA(body, kLater / 2);
  // At the master frame the mesh is where it was; evaluating again at another
  // time is not answered from the cache, since the binding is valid for an instant.
  expectTurnedWithA(body, 0);
  expectTurnedWithA(body, kLater);
}

TEST_F(SceneDeformTest, BoundCylinderFollowsAndOffLeavesItInWorldSpace) {
  scene::Node* tube = scene.createNode("Tube", nullptr, new scene::CylinderObject(1.0f, 4.0f, 2, 8));
  tube->setLocalTM(TransMatrix(Point3(15, 3, 0)));
  ASSERT_NE(scene.bindToWarp(tube, warpNode), nullptr);
  expectTurnedWithA(tube, kLater);

  // Switching the skeleton off stops the bending but not the move to world space, so the matrix is
  // still null. The time is halfway, where A has turned 45 degrees and any remaining deformation
  // would show.
  warp->paramBlock->SetValue(PARAM_OFF, 0, 1);
  const std::vector<Point3> rest = restWorld(tube, kLater / 2);
  const ObjectState& os = tube->EvalWorldState(kLater / 2);
  EXPECT_EQ(os.GetTM(), nullptr);
  ASSERT_EQ(os.obj->NumPoints(), static_cast<int>(rest.size()));
  for (size_t i = 0; i < rest.size(); ++i) expectNear(os.obj->GetPoint(int(i)), rest[i]);
}

TEST_F(SceneDeformTest, AParameterChangeReachesTheBoundMeshAtTheSameTime) {
  ASSERT_NE(scene.bindToWarp(body, warpNode), nullptr);
  // Fills the cache at kLater. The second evaluation asks for the same instant, which the
  // binding's validity still covers, so only the notice of the parameter change can make it
  // recompute.
  expectTurnedWithA(body, kLater);
  // The cached evaluation at kLater must not survive a change of the skeleton's block.
  warp->paramBlock->SetValue(PARAM_OFF, 0, 1);
  const std::vector<Point3> rest = restWorld(body, kLater);
  const ObjectState& os = body->EvalWorldState(kLater);
  ASSERT_EQ(os.obj->NumPoints(), static_cast<int>(rest.size()));
  for (size_t i = 0; i < rest.size(); ++i) expectNear(os.obj->GetPoint(int(i)), rest[i]);
}

TEST_F(SceneDeformTest, MasterFrameIsTheRestPose) {
  // The first number is the time of the setting and the second its value, a frame given in ticks.
  // With the rest pose at kLater, the mesh stays in place there although A has turned 90 degrees.
  warp->paramBlock->SetValue(PARAM_MASTER_FRAME, 0, kLater);
  ASSERT_NE(scene.bindToWarp(body, warpNode), nullptr);
  const std::vector<Point3> rest = restWorld(body, kLater);
  const ObjectState& os = body->EvalWorldState(kLater);
  for (size_t i = 0; i < rest.size(); ++i) expectNear(os.obj->GetPoint(int(i)), rest[i]);
  // Back at frame 0 the mesh turns the other way.
  const Matrix3 back = Inverse(a->GetNodeTM(kLater));
  // At frame 0 A's matrix is the identity, so the movement from the rest pose is the inverse of
  // A's matrix at kLater and nothing more.
  const ObjectState& before = body->EvalWorldState(0);
  for (size_t i = 0; i < rest.size(); ++i) expectNear(before.obj->GetPoint(int(i)), rest[i] * back);
}

}  // namespace
