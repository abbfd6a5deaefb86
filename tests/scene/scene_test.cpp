/*
 * Builds small scenes and checks how nodes are named, parented, bound to space warps and torn
 * down. Deletion is watched from three sides: TrackedDummy flags the death of an object,
 * RecordingMaker keeps the messages sent to a dependent, and the global liveWarpMods tells how
 * many binding modifiers are alive. That counter is shared by the tests, so it has to be zeroed
 * before one that reads it makes a binding. Nodes, objects and modifiers are held here by raw
 * pointer while the scene decides when they die, so a pointer must not be followed after the
 * deletion that frees it.
 */
#include "scene/graph/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "recording_maker.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "test_warp.h"

namespace {

using scene::Node;
using scene::Scene;
using scenetest::liveWarpMods;
using scenetest::RecordingMaker;
using scenetest::TestWarpMod;
using scenetest::TestWarpObject;

// A dummy that reports its destruction.
struct TrackedDummy : scene::DummyObject {
  // The flag must outlive the dummy, whose destructor writes through the pointer. The fixture's
  // scene dies after a test's local variables, so such a test has to delete the node before it
  // ends.
  explicit TrackedDummy(bool* gone) : gone(gone) {}
  ~TrackedDummy() override { *gone = true; }
  bool* gone;
};

class SceneTest : public testing::Test {
 protected:
  // Each test gets a new fixture and so a new scene, but the counter is global and would carry
  // over.
  void SetUp() override { liveWarpMods = 0; }
  Scene scene;
};

TEST_F(SceneTest, RootNode) {
  Node* root = scene.root();
  EXPECT_TRUE(root->IsRootNode());
  EXPECT_STREQ(root->GetName(), "Scene Root");
  EXPECT_EQ(root->GetParentNode(), nullptr);
  EXPECT_EQ(root->GetObjectRef(), nullptr);
  // The root is found by name like other nodes, and its name is just as taken for createNode,
  // though nodes() does not list it.
  EXPECT_EQ(scene.findNode("Scene Root"), root);
  Node* n = scene.createNode("n");
  EXPECT_FALSE(n->IsRootNode());
  EXPECT_EQ(n->GetParentNode(), root);
  EXPECT_EQ(root->GetChildNode(0), n);
}

TEST_F(SceneTest, NamesAreUniqueAndLookupIsCaseSensitive) {
  Node* box = scene.createNode("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(scene.createNode("Box"), nullptr);
  EXPECT_EQ(scene.createNode("Scene Root"), nullptr);
  EXPECT_EQ(scene.createNode(""), nullptr);
  Node* lower = scene.createNode("box");
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(scene.findNode("Box"), box);
  EXPECT_EQ(scene.findNode("box"), lower);
  EXPECT_EQ(scene.findNode("BOX"), nullptr);
  // The three refused creations left nothing behind, and the list keeps creation order.
  ASSERT_EQ(scene.nodes().size(), 2u);
  EXPECT_EQ(scene.nodes()[0], box);
  EXPECT_EQ(scene.nodes()[1], lower);
}

TEST_F(SceneTest, CreatingUnderAForeignParentFails) {
  Scene other;
  Node* foreign = other.createNode("foreign");
  EXPECT_EQ(scene.createNode("n", foreign), nullptr);
  // Node m is created in the right scene, so only the foreign parent can make the move fail.
  EXPECT_FALSE(scene.reparent(scene.createNode("m"), foreign));
}

TEST_F(SceneTest, RenameKeepsNamesUnique) {
  Node* a = scene.createNode("a");
  scene.createNode("b");
  EXPECT_FALSE(scene.renameNode(a, "b"));
  EXPECT_FALSE(scene.renameNode(a, ""));
  EXPECT_FALSE(scene.renameNode(scene.root(), "c"));
  // A node's own name is no clash with itself, so this rename succeeds and changes nothing.
  EXPECT_TRUE(scene.renameNode(a, "a"));
  ASSERT_TRUE(scene.renameNode(a, "c"));
  EXPECT_EQ(scene.findNode("c"), a);
  EXPECT_EQ(scene.findNode("a"), nullptr);
}

TEST_F(SceneTest, DependentsHearOfTheDeletionWhileTheNodeStillExists) {
  Node* doomed = scene.createNode("doomed");
  RecordingMaker watcher(doomed);
  ASSERT_TRUE(scene.deleteNode(doomed));
  ASSERT_EQ(watcher.count(kRefMsgTargetDeleted), 1);
  bool named = false;
  // The watcher gets other messages too, so both conditions must hold for one entry. The name is
  // read when the message arrives; a node already destroyed down to its base class would fail the
  // cast to INode and be recorded without a name.
  for (const auto& m : watcher.messages) named |= m.message == kRefMsgTargetDeleted && m.nodeName == "doomed";
  EXPECT_TRUE(named);
  // The reference it kept is cleared, never left dangling.
  EXPECT_EQ(watcher.GetReference(0), nullptr);
  EXPECT_EQ(scene.findNode("doomed"), nullptr);
  EXPECT_TRUE(scene.nodes().empty());
}

TEST_F(SceneTest, DeletedNodesChildrenMoveToItsParentKeepingTheirLocalTransforms) {
  Node* top = scene.createNode("top");
  Node* middle = scene.createNode("middle", top);
  Node* leaf = scene.createNode("leaf", middle);
  top->setLocalTM(TransMatrix({100, 0, 0}));
  middle->setLocalTM(TransMatrix({10, 0, 0}));
  leaf->setLocalTM(TransMatrix({1, 0, 0}));
  ASSERT_TRUE(scene.deleteNode(middle));
  EXPECT_EQ(leaf->GetParentNode(), top);
  ASSERT_EQ(top->NumberOfChildren(), 1);
  EXPECT_EQ(top->GetChildNode(0), leaf);
  // The leaf stood at 100 + 10 + 1 = 111. Its local transform is kept rather than its place in the
  // world, so losing the middle node's 10 moves it to 101.
  EXPECT_EQ(leaf->GetNodeTM(0).GetTrans(), Point3(101, 0, 0));
  EXPECT_FALSE(scene.deleteNode(scene.root()));
}

// They go to the end of the parent's list, in their own order.
TEST_F(SceneTest, ADeletedNodesChildrenFollowItsParentsOtherChildren) {
  Node* top = scene.createNode("top");
  Node* first = scene.createNode("first", top);
  Node* middle = scene.createNode("middle", top);
  Node* last = scene.createNode("last", top);
  std::vector<Node*> moved;
  // The names are out of alphabetical order, so a list sorted by name could not pass for one in
  // the children's own order.
  for (const char* name : {"c", "a", "b"}) moved.push_back(scene.createNode(name, middle));
  ASSERT_TRUE(scene.deleteNode(middle));
  EXPECT_EQ(top->children(), (std::vector<Node*>{first, last, moved[0], moved[1], moved[2]}));
  for (Node* c : moved) EXPECT_EQ(c->parent(), top);
}

TEST_F(SceneTest, AnUnplacedNodeHasNoParentUntilItIsPlaced) {
  bool gone = false;
  Node* placed = scene.createNode("placed");
  Node* u = scene.createUnplacedNode("u", new TrackedDummy(&gone));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->parent(), nullptr);
  // Unplaced means missing from the root's children only: the node is already found by name,
  // listed in nodes() and holding its name against others.
  EXPECT_EQ(scene.root()->children(), std::vector<Node*>{placed});
  EXPECT_EQ(scene.findNode("u"), u);
  EXPECT_EQ(scene.nodes(), (std::vector<Node*>{placed, u}));
  EXPECT_EQ(scene.createUnplacedNode("u"), nullptr);
  EXPECT_EQ(scene.createUnplacedNode("placed"), nullptr);
  EXPECT_EQ(scene.createUnplacedNode(""), nullptr);
  EXPECT_EQ(scene.createNode("u"), nullptr);

  Node* later = scene.createUnplacedNode("later");
  // The node created last is placed first, since placing does not depend on the order of creation.
  ASSERT_TRUE(scene.reparent(later, placed));
  ASSERT_TRUE(scene.reparent(u, scene.root()));
  EXPECT_EQ(scene.root()->children(), (std::vector<Node*>{placed, u}));
  EXPECT_EQ(placed->children(), std::vector<Node*>{later});
  ASSERT_TRUE(scene.deleteNode(u));
  EXPECT_TRUE(gone);
}

TEST_F(SceneTest, DeletingANodeDeletesItsObjectUnlessAnotherNodeUsesIt) {
  bool ownGone = false, sharedGone = false;
  auto* own = new TrackedDummy(&ownGone);
  auto* shared = new TrackedDummy(&sharedGone);
  Node* a = scene.createNode("a", nullptr, own);
  Node* b = scene.createNode("b", nullptr, shared);
  Node* c = scene.createNode("c", nullptr, shared);
  // This reference does not keep the object alive: only use by another node does, so the object
  // still dies with node a and the watcher's reference is cleared.
  RecordingMaker objectWatcher(own);
  scene.deleteNode(a);
  EXPECT_TRUE(ownGone);
  EXPECT_EQ(objectWatcher.count(kRefMsgTargetDeleted), 1);
  EXPECT_EQ(objectWatcher.GetReference(0), nullptr);

  // Node c still uses the shared object, which dies only when its last node goes.
  scene.deleteNode(b);
  EXPECT_FALSE(sharedGone);
  EXPECT_EQ(c->GetObjectRef(), shared);
  scene.deleteNode(c);
  EXPECT_TRUE(sharedGone);
}

TEST_F(SceneTest, BindingMakesTheWarpsModifierTheNodesNextReference) {
  auto* warp = new TestWarpObject;
  Node* warpNode = scene.createNode("warp", nullptr, warp);
  Node* skin = scene.createNode("skin", nullptr, new scene::EditableMesh);
  auto* mod = static_cast<TestWarpMod*>(scene.bindToWarp(skin, warpNode));
  ASSERT_NE(mod, nullptr);
  EXPECT_EQ(skin->numWarps(), 1);
  // Reference 0 is the node's object, so the binding modifiers start at 1.
  EXPECT_EQ(skin->GetReference(1), mod);
  EXPECT_EQ(mod->warp(), warp);
  EXPECT_EQ(mod->node(), skin);
  ASSERT_EQ(mod->Dependents().size(), 1u);
  EXPECT_EQ(mod->Dependents()[0], skin);

  ASSERT_TRUE(scene.unbind(skin, mod));
  EXPECT_EQ(skin->numWarps(), 0);
  EXPECT_EQ(liveWarpMods, 0);
  // The modifier is already freed, so its pointer serves only as an address to look for. The call
  // has to fail without following it.
  EXPECT_FALSE(scene.unbind(skin, mod));
}

TEST_F(SceneTest, BindingNeedsASpaceWarpObject) {
  Node* skin = scene.createNode("skin", nullptr, new scene::EditableMesh);
  Node* helper = scene.createNode("helper", nullptr, new scene::DummyObject);
  Node* empty = scene.createNode("empty");
  // Three ways of not being a warp: an object of another kind, no object at all, and the skin's
  // own mesh.
  EXPECT_EQ(scene.bindToWarp(skin, helper), nullptr);
  EXPECT_EQ(scene.bindToWarp(skin, empty), nullptr);
  EXPECT_EQ(scene.bindToWarp(skin, skin), nullptr);
  EXPECT_EQ(skin->numWarps(), 0);
}

TEST_F(SceneTest, BindingThatDeletesItselfLeavesTheWarpList) {
  auto* warp = new TestWarpObject;
  Node* warpNode = scene.createNode("warp", nullptr, warp);
  auto* secondWarp = new TestWarpObject;
  Node* secondNode = scene.createNode("warp2", nullptr, secondWarp);
  Node* skin = scene.createNode("skin", nullptr, new scene::EditableMesh);
  Modifier* first = scene.bindToWarp(skin, warpNode);
  Modifier* second = scene.bindToWarp(skin, secondNode);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The modifier goes by its own deletion, not through unbind, and the node has to close the gap:
  // the second binding moves from reference 2 to reference 1.
  first->DeleteMe();
  ASSERT_EQ(skin->numWarps(), 1);
  EXPECT_EQ(skin->warp(0), second);
  EXPECT_EQ(skin->GetReference(1), second);
  EXPECT_EQ(liveWarpMods, 1);
  // The call counts show that evaluation runs through the remaining warp only.
  skin->EvalWorldState(0);
  EXPECT_EQ(warp->calls, 0);
  EXPECT_EQ(secondWarp->calls, 1);
}

TEST_F(SceneTest, DeletingASpaceWarpNodeDeletesItsBindingsEverywhere) {
  auto* warp = new TestWarpObject;
  Node* warpNode = scene.createNode("warp", nullptr, warp);
  Node* a = scene.createNode("a", nullptr, new scene::EditableMesh);
  Node* b = scene.createNode("b", nullptr, new scene::EditableMesh);
  ASSERT_NE(scene.bindToWarp(a, warpNode), nullptr);
  ASSERT_NE(scene.bindToWarp(b, warpNode), nullptr);
  // Evaluated while still bound, so that a result kept from before the deletion would show up in
  // the evaluation at the end.
  a->EvalWorldState(0);
  ASSERT_EQ(liveWarpMods, 2);
  ASSERT_TRUE(scene.deleteNode(warpNode));
  EXPECT_EQ(liveWarpMods, 0);
  EXPECT_EQ(a->numWarps(), 0);
  EXPECT_EQ(b->numWarps(), 0);
  // Only the reference to the object is left.
  EXPECT_EQ(a->NumRefs(), 1);
  // The nodes evaluate as unbound again.
  const ObjectState& os = a->EvalWorldState(0);
  EXPECT_EQ(os.obj, a->GetObjectRef());
  EXPECT_NE(os.GetTM(), nullptr);
}

TEST_F(SceneTest, DeletingTheBoundNodeDeletesItsBindingButNotTheWarp) {
  auto* warp = new TestWarpObject;
  Node* warpNode = scene.createNode("warp", nullptr, warp);
  Node* skin = scene.createNode("skin", nullptr, new scene::EditableMesh);
  ASSERT_NE(scene.bindToWarp(skin, warpNode), nullptr);
  skin->EvalWorldState(0);
  ASSERT_TRUE(scene.deleteNode(skin));
  EXPECT_EQ(liveWarpMods, 0);
  EXPECT_EQ(warpNode->GetObjectRef(), warp);
  // The deleted binding has let go of the warp object too, leaving the warp's own node as its one
  // dependent.
  ASSERT_EQ(warp->Dependents().size(), 1u);
  EXPECT_EQ(warp->Dependents()[0], warpNode);
}

TEST_F(SceneTest, DeletingOneBoundNodeLeavesTheOtherBindings) {
  auto* warp = new TestWarpObject;
  Node* warpNode = scene.createNode("warp", nullptr, warp);
  Node* other = scene.createNode("other", nullptr, new scene::EditableMesh);
  Node* skin = scene.createNode("skin", nullptr, new scene::EditableMesh);
  ASSERT_NE(scene.bindToWarp(skin, warpNode), nullptr);
  ASSERT_NE(scene.bindToWarp(other, warpNode), nullptr);
  ASSERT_TRUE(scene.deleteNode(other));
  EXPECT_EQ(liveWarpMods, 1);
  EXPECT_EQ(skin->numWarps(), 1);
}

// A load that fails part-way leaves nodes it never placed.
TEST(SceneLifetimeTest, NodesNeverPlacedGoWithTheScene) {
  bool gone = false;
  {
    Scene s;
    // The parent is never placed, so neither it nor its child can be reached from the root; the
    // scene must find them some other way to delete them.
    Node* parent = s.createUnplacedNode("parent", new TrackedDummy(&gone));
    ASSERT_NE(s.createNode("child", parent), nullptr);
    s.createUnplacedNode("alone");
  }
  EXPECT_TRUE(gone);
}

TEST(SceneLifetimeTest, DestroyingTheSceneDeletesEverythingCleanly) {
  liveWarpMods = 0;
  bool meshGone = false, sharedGone = false;
  // Declared outside the block so that it outlives the scene and can be asked afterwards what it
  // was told.
  auto outside = std::make_unique<RecordingMaker>();
  {
    Scene s;
    auto* warp = new TestWarpObject;
    Node* warpNode = s.createNode("warp", nullptr, warp);
    auto* shared = new TrackedDummy(&sharedGone);
    Node* parent = s.createNode("parent", nullptr, new TrackedDummy(&meshGone));
    Node* child = s.createNode("child", parent, shared);
    // Two nodes share this object, so a teardown that deleted an object once for each node would
    // delete it twice.
    s.createNode("grandchild", child, shared);
    ASSERT_NE(s.bindToWarp(parent, warpNode), nullptr);
    ASSERT_NE(s.bindToWarp(child, warpNode), nullptr);
    outside->MakeRefByID(FOREVER, 0, child);
    parent->EvalWorldState(0);
    EXPECT_EQ(liveWarpMods, 2);
  }
  EXPECT_EQ(liveWarpMods, 0);
  EXPECT_TRUE(meshGone);
  EXPECT_TRUE(sharedGone);
  EXPECT_EQ(outside->GetReference(0), nullptr);
  EXPECT_EQ(outside->count(kRefMsgTargetDeleted), 1);
}

}  // namespace
