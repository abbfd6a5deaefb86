/*
 * Checks how nodes combine their local matrices, object offsets and parents into world
 * transformations, and how they hold and share objects. A node's world matrix is its local matrix
 * times its parent's world matrix; the object offset is applied before that and affects the object
 * alone. Validity intervals and identity flags travel along the same chain. Changes to a node or
 * its object are sent to dependents, which the tests observe with a recording watcher. Nodes and
 * the objects given to them are never deleted by the tests themselves.
 */
#include "scene/graph/node.h"

#include <gtest/gtest.h>

#include <numbers>

#include "recording_maker.h"
#include "support/near.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/scene.h"

namespace {

using scene::Controller;
using scene::Node;
using scene::Scene;
using scenetest::RecordingMaker;

constexpr float kPi = std::numbers::pi_v<float>;

class NodeTest : public testing::Test {
 protected:
  Scene scene;
};

TEST_F(NodeTest, WorldIsLocalTimesParent) {
  Node* parent = scene.createNode("parent");
  Node* child = scene.createNode("child", parent);
  Node* grandchild = scene.createNode("grandchild", child);
  // The parent both turns and moves so that the order of the product shows: multiplied the other
  // way round, the child's pivot would land at (11,0,0) instead of (10,1,0).
  const Matrix3 parentLocal = RotateZMatrix(kPi / 2) * TransMatrix({10, 0, 0});
  const Matrix3 childLocal = TransMatrix({1, 0, 0});
  const Matrix3 grandLocal = ScaleMatrix({2, 2, 2}) * TransMatrix({0, 0, 3});
  parent->setLocalTM(parentLocal);
  child->setLocalTM(childLocal);
  grandchild->setLocalTM(grandLocal);

  expectMatrixNear(child->GetNodeTM(0), childLocal * parentLocal);
  expectMatrixNear(grandchild->GetNodeTM(0), grandLocal * childLocal * parentLocal);
  // The child's pivot: (1,0,0) turned to (0,1,0), then moved by (10,0,0).
  expectNear(Point3(0, 0, 0) * child->GetNodeTM(0), {10, 1, 0});
}

TEST_F(NodeTest, ObjectOffsetAppliesToTheObjectOnly) {
  Node* parent = scene.createNode("parent");
  Node* child = scene.createNode("child", parent);
  parent->setLocalTM(TransMatrix({5, 0, 0}));
  // The offset combines a turn with a move, so applying it after the node's matrix instead of
  // before would give a different result.
  const Matrix3 offset = RotateXMatrix(0.5f) * TransMatrix({0, 2, 0});
  parent->setObjectOffset(offset);

  expectMatrixNear(parent->GetObjectTM(0), offset * TransMatrix({5, 0, 0}));
  expectMatrixNear(parent->GetNodeTM(0), TransMatrix({5, 0, 0}));
  // Children hang from the node, not from its offset object.
  expectMatrixNear(child->GetNodeTM(0), TransMatrix({5, 0, 0}));
  expectMatrixNear(parent->GetObjectTMBeforeWarps(0), parent->GetObjectTM(0));
}

TEST_F(NodeTest, NodeAtRestCarriesIdentityFlags) {
  Node* node = scene.createNode("rest", nullptr, new scene::EditableMesh);
  Node* child = scene.createNode("restChild", node);
  EXPECT_EQ(scene.root()->GetNodeTM(0).GetIdentFlags() & MAT_IDENT, MAT_IDENT);
  for (Node* n : {node, child}) {
    EXPECT_EQ(n->GetNodeTM(0).GetIdentFlags() & MAT_IDENT, MAT_IDENT) << n->GetName();
    EXPECT_EQ(n->GetObjectTM(0).GetIdentFlags() & MAT_IDENT, MAT_IDENT) << n->GetName();
    EXPECT_EQ(n->GetObjectTMAfterWarps(0).GetIdentFlags() & MAT_IDENT, MAT_IDENT) << n->GetName();
  }
  // An identity offset given as plain values still counts as identity.
  node->setObjectOffset(Matrix3({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}));
  EXPECT_TRUE(node->GetObjectTM(0).IsIdentity());
}

TEST_F(NodeTest, MovedNodesLoseIdentityFlagsAndPassThemToNoChild) {
  Node* parent = scene.createNode("parent");
  Node* child = scene.createNode("child", parent);
  parent->setLocalTM(TransMatrix({0, 0, 1}));
  EXPECT_FALSE(parent->GetNodeTM(0).IsIdentity());
  // The child's own matrix was never set, yet its world matrix must not claim identity, because it
  // inherits the parent's move.
  EXPECT_FALSE(child->GetNodeTM(0).IsIdentity());
  // An offset alone leaves the node's matrix at identity and takes the flag from the object's
  // matrix only.
  Node* offsetOnly = scene.createNode("offsetOnly");
  offsetOnly->setObjectOffset(TransMatrix({1, 0, 0}));
  EXPECT_TRUE(offsetOnly->GetNodeTM(0).IsIdentity());
  EXPECT_FALSE(offsetOnly->GetObjectTM(0).IsIdentity());
}

TEST_F(NodeTest, TransformValidityIncludesTheParentsAnimation) {
  Node* parent = scene.createNode("parent");
  Node* child = scene.createNode("child", parent);
  Controller c;
  c.setPositionKey(0, {0, 0, 0});
  c.setPositionKey(100, {10, 0, 0});
  parent->setController(c);
  child->setLocalTM(TransMatrix({0, 1, 0}));

  Interval mid = FOREVER;
  // Halfway between the parent's keys x is 5, and the child's fixed step adds y = 1. The child has
  // no animation of its own, so the one-instant validity comes from the parent.
  expectNear(child->GetNodeTM(50, &mid).GetTrans(), {5, 1, 0});
  EXPECT_EQ(mid, Interval(50, 50));
  Interval after = FOREVER;
  // Time 200 lies past the parent's last key, so the answer holds from that key at 100 onwards.
  child->GetObjectTM(200, &after);
  EXPECT_EQ(after, Interval(100, TIME_POSINFINITY));
  // The caller's interval is narrowed, not replaced.
  Interval narrow(150, 160);
  child->GetNodeTM(200, &narrow);
  EXPECT_EQ(narrow, Interval(150, 160));
}

TEST_F(NodeTest, ReparentingKeepsTheLocalTransformAndRefusesCycles) {
  Node* a = scene.createNode("a");
  Node* b = scene.createNode("b", a);
  Node* c = scene.createNode("c", b);
  a->setLocalTM(TransMatrix({10, 0, 0}));
  b->setLocalTM(TransMatrix({1, 0, 0}));
  expectNear(b->GetNodeTM(0).GetTrans(), {11, 0, 0});

  // The first argument is the node to move, the second its new parent. Node c hangs below a
  // through b, so linking a to c would close a loop; linking a node to itself or moving the root
  // is refused as well.
  EXPECT_FALSE(scene.reparent(a, c));
  EXPECT_FALSE(scene.reparent(a, a));
  EXPECT_FALSE(scene.reparent(scene.root(), a));
  ASSERT_TRUE(scene.reparent(b, scene.root()));
  // The local matrix is kept rather than the place in the world, so b jumps from x = 11 to x = 1
  // once the parent's 10 no longer applies. Its own child c stays attached to it.
  expectNear(b->GetNodeTM(0).GetTrans(), {1, 0, 0});
  EXPECT_EQ(b->GetParentNode(), scene.root());
  EXPECT_EQ(a->NumberOfChildren(), 0);
  EXPECT_EQ(c->GetParentNode(), b);
}

TEST_F(NodeTest, ChildrenAreListedInOrder) {
  Node* p = scene.createNode("p");
  Node* x = scene.createNode("x", p);
  Node* y = scene.createNode("y", p);
  ASSERT_EQ(p->NumberOfChildren(), 2);
  EXPECT_EQ(p->GetChildNode(0), x);
  EXPECT_EQ(p->GetChildNode(1), y);
  // Indexes just past either end give null, so callers may probe without checking the count first.
  EXPECT_EQ(p->GetChildNode(2), nullptr);
  EXPECT_EQ(p->GetChildNode(-1), nullptr);
}

TEST_F(NodeTest, ObjectIsReferenceZeroAndTheNodeItsDependent) {
  auto* mesh = new scene::EditableMesh;
  Node* node = scene.createNode("n", nullptr, mesh);
  EXPECT_EQ(node->NumRefs(), 1);
  EXPECT_EQ(node->GetReference(0), mesh);
  EXPECT_EQ(node->GetObjectRef(), mesh);
  // The link is recorded on both sides: the node refers to the object, and the object lists the
  // node once as its dependent.
  ASSERT_EQ(mesh->Dependents().size(), 1u);
  EXPECT_EQ(mesh->Dependents()[0], node);
}

// A dummy that reports its destruction.
struct TrackedDummy : scene::DummyObject {
  // The destructor writes through this pointer, so the flag must outlive the object, which may
  // live until the scene is destroyed.
  explicit TrackedDummy(bool* gone) : gone(gone) {}
  ~TrackedDummy() override { *gone = true; }
  bool* gone;
};

TEST(NodeObjectTest, ReplacingAnObjectDeletesItOnlyWhenNothingElseUsesIt) {
  bool firstGone = false, sharedGone = false;
  Scene scene;  // after the flags: it outlives none of them
  auto* first = new TrackedDummy(&firstGone);
  Node* node = scene.createNode("n", nullptr, first);
  auto* second = new scene::BoneObject;
  // The node was the sole user of the first object, so replacing the reference must delete it at
  // once, while the scene is still alive.
  node->setObjectRef(second);
  EXPECT_TRUE(firstGone);
  EXPECT_EQ(node->GetObjectRef(), second);

  auto* shared = new TrackedDummy(&sharedGone);
  Node* a = scene.createNode("a", nullptr, shared);
  Node* b = scene.createNode("b", nullptr, shared);
  // Clearing one node's reference must leave the object alive, because b still uses it; deleting
  // it here would leave b with a dangling pointer.
  a->setObjectRef(nullptr);
  EXPECT_FALSE(sharedGone);
  EXPECT_EQ(b->GetObjectRef(), shared);
  EXPECT_EQ(a->GetObjectRef(), nullptr);
}

TEST_F(NodeTest, TransformChangesTellTheDependents) {
  Node* parent = scene.createNode("parent");
  Node* node = scene.createNode("n", parent);
  Node* other = scene.createNode("other");
  RecordingMaker watcher(node);
  // Counting starts here so that messages received while the nodes were set up or the watcher
  // attached do not disturb the result. Each of the three changes below must then add exactly one
  // message.
  const size_t before = watcher.messages.size();
  node->setLocalTM(TransMatrix({1, 0, 0}));
  node->setObjectOffset(TransMatrix({0, 1, 0}));
  scene.reparent(node, other);
  ASSERT_EQ(watcher.messages.size(), before + 3);
  for (size_t i = before; i < watcher.messages.size(); ++i) {
    EXPECT_EQ(watcher.messages[i].message, kRefMsgChange);
  }
}

TEST_F(NodeTest, ObjectChangeReachesTheNodesDependents) {
  auto* mesh = new scene::EditableMesh;
  Node* node = scene.createNode("n", nullptr, mesh);
  RecordingMaker watcher(node);
  const uint64_t generation = scene.generation().value();
  // The message starts at the mesh and must pass through the node to reach the watcher, which
  // depends on the node and not on the mesh. The scene's generation must rise as well, since
  // answers kept for an older generation would otherwise still look current.
  mesh->NotifyDependents(FOREVER, PART_GEOM, kRefMsgChange);
  EXPECT_EQ(watcher.count(kRefMsgChange), 1);
  EXPECT_GT(scene.generation().value(), generation);
}

TEST_F(NodeTest, HideFreezeAndSelect) {
  Node* node = scene.createNode("n");
  EXPECT_FALSE(node->IsHidden());
  EXPECT_FALSE(node->IsFrozen());
  EXPECT_FALSE(node->Selected());
  node->Hide(true);
  node->setFrozen(true);
  node->setSelected(true);
  EXPECT_TRUE(node->IsHidden());
  EXPECT_TRUE(node->IsFrozen());
  EXPECT_TRUE(node->Selected());
  node->Hide(false);
  EXPECT_FALSE(node->IsHidden());
}

TEST_F(NodeTest, WorldStateWithoutWarpsIsTheBaseObjectWithItsObjectTM) {
  auto* mesh = new scene::EditableMesh;
  Node* node = scene.createNode("n", nullptr, mesh);
  node->setLocalTM(TransMatrix({3, 0, 0}));
  const ObjectState& os = node->EvalWorldState(0);
  // With no warps bound, the very same mesh comes back rather than a copy, together with the
  // object's world matrix.
  EXPECT_EQ(os.obj, mesh);
  ASSERT_NE(os.GetTM(), nullptr);
  expectMatrixNear(*os.GetTM(), node->GetObjectTM(0));
  expectMatrixNear(node->GetObjectTMAfterWarps(0), node->GetObjectTM(0));

  // A node without an object can still be evaluated; its state simply carries a null object.
  Node* empty = scene.createNode("empty");
  EXPECT_EQ(empty->EvalWorldState(0).obj, nullptr);
}

}  // namespace

namespace {

// A hierarchy far deeper than a call per level could walk: the last node's
// transformation is that of every level's step, and asking again in the
// middle of the chain gives the same as from the top.
TEST(DeepHierarchy, TheLastOfAHundredThousandLevelsHasItsTransformation) {
  Scene scene;
  constexpr int LEVELS = 100000;
  Node* last = nullptr;
  Node* middle = nullptr;
  for (int i = 0; i < LEVELS; ++i) {
    last = scene.createNode("n" + std::to_string(i), last);
    last->setLocalTM(TransMatrix({1, 0, 0.5f}));
    // Counting starts at 0, so the node kept at i = 50000 is the 50001st level, which is why its
    // expected x is half the levels plus one.
    if (i == LEVELS / 2) middle = last;
  }
  const Point3 at = Point3(0, 0, 0) * last->GetNodeTM(0);
  // Each level adds 1 to x and 0.5 to z, giving 100000 and 50000. Sums of this size in steps of
  // 0.5 are exact in a float, so no rounding builds up along the chain.
  EXPECT_FLOAT_EQ(at.x, float(LEVELS));
  EXPECT_FLOAT_EQ(at.z, float(LEVELS) / 2);
  const Point3 half = Point3(0, 0, 0) * middle->GetNodeTM(0);
  EXPECT_FLOAT_EQ(half.x, float(LEVELS / 2 + 1));
  // At another time nothing is kept: the walk starts again from the top.
  EXPECT_FLOAT_EQ((Point3(0, 0, 0) * last->GetNodeTM(7)).x, float(LEVELS));
}

}  // namespace
