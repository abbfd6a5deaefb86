// The bone selection: clicks with modifier keys, the whole-selection
// commands and the selection of the bones outside a picked bone's chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deform/influence.h"
#include "editor/editorids.h"
#include "editor/editorwindow.h"
#include "editor/selection.h"
#include "editor_fixture.h"

using namespace skelvane;

namespace {

// Sets up small bone trees, changes the selection by clicks, commands and the unlinked-bones
// function, and compares it as a list with one number per bone. The selected flag lives in each
// bone's influence record, so tests that write or read it open the editor first; the link test
// needs just the tree. Modifier keys are not passed as arguments: hold writes them into the
// editor's input state, where boneClick and selectUnlinked find them, and they stay down until the
// next hold.
class BoneSelection : public EditorTest {
 protected:
  // Bones of unit boxes at x = 3i, each under the one parents names (none: the scene root).
  void makeTree(const std::vector<int>& parents) {
    std::vector<INode*> nodes;
    for (size_t i = 0; i < parents.size(); ++i) {
      scene::Node* n = boxBone("B" + std::to_string(i), {3.0f * i, 0, 0}, {1, 1, 1});
      // A parent must come earlier in the list than its children, because its node is looked up
      // among those already made: {-1, 0, 1} builds the chain 0 - 1 - 2.
      if (parents[i] >= 0) {
        ASSERT_TRUE(n->setParent(static_cast<scene::Node*>(nodes[parents[i]])));
      }
      nodes.push_back(n);
    }
    setBones(nodes);
  }
  void open() { ASSERT_EQ(showEditor(), 1); }
  void setSelection(const std::vector<int>& s) {
    for (size_t i = 0; i < s.size(); ++i) record(warp->boneAt(static_cast<int>(i)))->selected = s[i];
  }
  std::vector<int> selection() {
    std::vector<int> s;
    for (INode* b : bones()) {
      const BoneInfluence* r = record(b);
      // -1 stands for a bone without a record, which keeps it apart from a bone that is merely not
      // selected.
      s.push_back(r ? r->selected : -1);
    }
    return s;
  }
  void hold(std::initializer_list<int> keys) {
    // Keys held by an earlier case are let go first, so hold({}) means that no modifier is down.
    for (uint8_t& k : ed().input.keys) k = 0;
    for (int k : keys) ed().input.keys[k] = platform::KEY_DOWN;
  }
};

constexpr int SHIFT = platform::KEY_SHIFT;
constexpr int CTRL = platform::KEY_CONTROL;
constexpr int ALT = platform::KEY_ALT;

TEST_F(BoneSelection, ClickOnBoneOneFollowsTheKeyTable) {
  // Without Shift just bone 1 changes: Ctrl sets it, Alt clears it, no key toggles it. Shift
  // together with Ctrl or Alt also gives the other bones the opposite value, so Ctrl and Shift
  // turn {1, 0, 1} into {0, 1, 0}.
  const struct {
    std::initializer_list<int> keys;
    std::vector<int> before, after;
  } cases[] = {
      {{}, {0, 0, 0}, {0, 1, 0}},           {{}, {1, 1, 1}, {1, 0, 1}},
      {{SHIFT}, {0, 1, 0}, {0, 0, 0}},  // Shift alone toggles
      {{SHIFT}, {1, 0, 1}, {1, 1, 1}},      {{CTRL}, {0, 1, 0}, {0, 1, 0}},
      {{CTRL}, {0, 0, 0}, {0, 1, 0}},       {{ALT}, {1, 1, 1}, {1, 0, 1}},
      {{ALT}, {0, 0, 0}, {0, 0, 0}},        {{CTRL, ALT}, {0, 1, 0}, {0, 0, 0}},  // Alt wins
      {{CTRL, ALT}, {1, 0, 1}, {1, 0, 1}},  {{CTRL, SHIFT}, {1, 0, 1}, {0, 1, 0}},
      {{ALT, SHIFT}, {0, 1, 0}, {1, 0, 1}},  // every other bone selected
      {{ALT, SHIFT}, {1, 1, 0}, {1, 0, 1}}, {{CTRL, ALT, SHIFT}, {0, 1, 0}, {1, 0, 1}},
  };
  makeBones(3);
  open();
  for (const auto& c : cases) {
    setSelection(c.before);
    hold(c.keys);
    boneClick(1);
    EXPECT_EQ(selection(), c.after) << "keys " << c.keys.size() << ", before " << c.before[0] << c.before[1]
                                    << c.before[2];
  }
}

TEST_F(BoneSelection, AClickOnAnIndexOutsideTheBonesChangesNothing) {
  makeBones(2);
  open();
  setSelection({1, 0});
  // With two bones the valid indices are 0 and 1, so these are the nearest ones on either side.
  for (int bone : {-1, 2}) {
    hold({});
    boneClick(bone);
    EXPECT_EQ(selection(), (std::vector<int>{1, 0})) << bone;
  }
}

TEST_F(BoneSelection, WholeSelectionCommands) {
  makeBones(3);
  open();
  setSelection({1, 0, 1});
  dispatchCommand(CMD_INVERT_BONES);
  EXPECT_EQ(selection(), (std::vector<int>{0, 1, 0}));
  dispatchCommand(CMD_SELECT_ALL_BONES);
  EXPECT_EQ(selection(), (std::vector<int>{1, 1, 1}));
  dispatchCommand(CMD_DESELECT_ALL_BONES);
  EXPECT_EQ(selection(), (std::vector<int>{0, 0, 0}));
}

TEST_F(BoneSelection, TheCommandsKeepFalloffStrengthAndExclusions) {
  makeBones(2);
  bindSquare();
  open();
  BoneInfluence* r = record(warp->boneAt(0));
  r->falloff = 0.5f;
  r->strength = 2.0f;
  setExcluded(r, 3, true);
  for (int command : {CMD_INVERT_BONES, CMD_DESELECT_ALL_BONES, CMD_SELECT_ALL_BONES}) {
    dispatchCommand(command);
    // The record is looked up again after each command, since a command may store a new one and
    // leave the old pointer stale.
    r = record(warp->boneAt(0));
    EXPECT_EQ(r->falloff, 0.5f) << command;
    EXPECT_EQ(r->strength, 2.0f) << command;
    EXPECT_EQ(r->vertexCount, 4u) << command;
    EXPECT_TRUE(isExcluded(r, 3)) << command;
    EXPECT_FALSE(isExcluded(r, 2)) << command;
  }
}

TEST_F(BoneSelection, InvertGivesFreshRecordsTheSelectionAndDropsBonesWithoutAnEntry) {
  makeBones(3);
  open();
  // Bone 1's entry released: the bone has no record, and a store for it is dropped.
  releaseEntry(warp->influence.get(), 1);
  invertBones();
  EXPECT_EQ(selection(), (std::vector<int>{1, -1, 1}));
  const BoneInfluence* r = record(warp->boneAt(2));
  EXPECT_EQ(r->falloff, 1.0f);
  EXPECT_EQ(r->strength, 1.0f);
  EXPECT_EQ(r->vertexCount, 0u);
  // The entry count stays at 3: the store for bone 1 neither adds an entry nor moves the others,
  // so bone 2 keeps its place.
  EXPECT_EQ(warp->influence->count, 3);
  invertBones();
  EXPECT_EQ(selection(), (std::vector<int>{0, -1, 0}));
}

TEST_F(BoneSelection, LinkedMeansOnOneChainBelowTheSceneRoot) {
  // 0 - 1 - 2 is one chain, 3 branches off 0, 4 stands alone under the root.
  makeTree({-1, 0, 1, 0, -1});
  const std::vector<INode*> b = bones();
  // Two bones are linked when one is the other's ancestor or both are the same. A shared ancestor
  // is not enough: 2 and 3 both descend from 0 yet lie on different branches. The scene root does
  // not count, so 0 and 4 stay apart.
  const struct {
    int a, b;
    bool linked;
  } cases[] = {
      {0, 0, true},  {0, 2, true},  {2, 0, true},  {1, 2, true},  {3, 0, true},
      {2, 3, false}, {3, 1, false}, {4, 0, false}, {0, 4, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isLinked(b[c.a], b[c.b]), c.linked) << c.a << " " << c.b;
}

TEST_F(BoneSelection, SelectUnlinkedOnTheRootOfAChainChangesNothing) {
  makeTree({-1, 0, 1});
  open();
  setSelection({0, 1, 0});
  hold({});
  // The second argument is 0 to select and 1 to deselect. Every bone hangs below bone 0, so no
  // bone is unlinked, and the call still returns 1.
  EXPECT_EQ(selectUnlinked(0, 0), 1);
  EXPECT_EQ(selection(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(selectUnlinked(0, 1), 1);
  EXPECT_EQ(selection(), (std::vector<int>{0, 1, 0}));
}

class BranchingSelection : public BoneSelection {
 protected:
  // 0 is the root; 1 - 2 and 3 - 4 are its two branches.
  void SetUp() override {
    makeTree({-1, 0, 1, 0, 3});
    open();
  }
};

TEST_F(BranchingSelection, SelectUnlinkedOnALeafSelectsTheOtherBranch) {
  setSelection({0, 0, 0, 0, 0});
  hold({});
  EXPECT_EQ(selectUnlinked(2, 0), 1);
  EXPECT_EQ(selection(), (std::vector<int>{0, 0, 0, 1, 1}));
}

TEST_F(BranchingSelection, DeselectUnlinkedLeavesTheChainAsItWas) {
  setSelection({1, 0, 1, 1, 1});
  hold({});
  EXPECT_EQ(selectUnlinked(2, 1), 1);
  // Bone 1 is on the chain 2 - 1 - 0 and stays unselected: without Shift the chain is not written
  // at all.
  EXPECT_EQ(selection(), (std::vector<int>{1, 0, 1, 0, 0}));
}

TEST_F(BranchingSelection, WithShiftTheChainTakesTheOppositeValue) {
  setSelection({1, 0, 1, 0, 1});
  hold({SHIFT});
  // First 3 and 4 are selected and the chain 2 - 1 - 0 is cleared. The second call starts from
  // that result with the chain 4 - 3 - 0: deselecting clears 1 and 2, and Shift selects the chain,
  // which brings bone 0 back.
  EXPECT_EQ(selectUnlinked(2, 0), 1);
  EXPECT_EQ(selection(), (std::vector<int>{0, 0, 0, 1, 1}));
  EXPECT_EQ(selectUnlinked(4, 1), 1);
  EXPECT_EQ(selection(), (std::vector<int>{1, 0, 0, 1, 1}));
}

TEST_F(BranchingSelection, SelectUnlinkedRefusesAnIndexOutsideTheBones) {
  setSelection({0, 0, 0, 0, 0});
  hold({});
  EXPECT_EQ(selectUnlinked(-1, 0), 0);
  // Five bones, so 5 is the first index past the end.
  EXPECT_EQ(selectUnlinked(5, 0), 0);
  EXPECT_EQ(selection(), (std::vector<int>{0, 0, 0, 0, 0}));
}

}  // namespace
