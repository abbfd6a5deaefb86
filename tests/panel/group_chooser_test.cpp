// Choosing the group of selected bones that the rollup's falloff and strength
// act on.
#include <string>
#include <vector>

#include "support/chooser_fixture.h"
#include "panel/choosers.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

// A and C start out selected and B does not, so a test can see flags being set as well as cleared.
// C also gets a falloff and an exclusion of its own to show that marking leaves them alone, and
// Outside is a mesh with no entry in the table.
class GroupChooserTest : public ChooserTest {
 protected:
  void SetUp() override {
    a = mesh("A", 8);
    b = mesh("B", 8);
    c = mesh("C", 8);
    outside = mesh("Outside", 8);
    setBones({a, b, c}, 10);
    record(a)->selected = 1;
    record(c)->selected = 1;
    record(c)->falloff = 0.4f;
    setExcluded(record(c), 9, true);
  }
  // The flags come in bone order, so {1, 0, 1} means A and C.
  std::vector<int> flags() {
    std::vector<int> f;
    for (INode* n : bones()) f.push_back(record(n)->selected);
    return f;
  }

  scene::Node *a, *b, *c, *outside;
};

TEST_F(GroupChooserTest, DialogListsTheBonesWithTheSelectedOnesHighlighted) {
  ip.queuePickCancel();
  EXPECT_FALSE(chooseGroupBones());
  const scene::CoreInterface::PickDialog& dialog = lastDialog();
  EXPECT_EQ(dialog.title, "Select bones for group operations");
  EXPECT_EQ(dialog.buttonText, "Select");
  EXPECT_FALSE(dialog.singleSelection);
  EXPECT_EQ(dialog.listed, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(dialog.highlighted, (std::vector<std::string>{"A", "C"}));
}

TEST_F(GroupChooserTest, ConfirmingSelectsExactlyTheChosenBones) {
  struct Case {
    std::vector<std::string> chosen;
    std::vector<int> flags;
  };
  // Choosing C before A gives the same flags as A before C. An empty choice clears the whole
  // group, unlike in the other two choosers, where it changes nothing.
  const Case cases[] = {
      {{}, {0, 0, 0}},
      {{"B"}, {0, 1, 0}},
      {{"C", "A"}, {1, 0, 1}},
      {{"A", "B", "C"}, {1, 1, 1}},
      // Only listed nodes can be chosen.
      {{"Outside", "B"}, {0, 1, 0}},
  };
  for (const Case& k : cases) {
    // B is not reset here, so the flag it got in the second case is still set when the third one
    // starts and must be cleared by it.
    record(a)->selected = 1;
    record(c)->selected = 1;
    ip.queuePick(k.chosen);
    EXPECT_TRUE(chooseGroupBones());
    EXPECT_EQ(flags(), k.flags) << k.chosen.size();
  }
  // Marking touches nothing but the flags.
  EXPECT_EQ(record(c)->falloff, 0.4f);
  EXPECT_EQ(record(c)->vertexCount, 10u);
  EXPECT_TRUE(isExcluded(record(c), 9));
  // Looking at a node outside the table gives null, and choosing it must not have added a record.
  EXPECT_EQ(lookupInfluence(warp->influence.get(), outside), nullptr);
}

TEST_F(GroupChooserTest, ANodeWithoutAnEntryIsDropped) {
  // markGroup() is called directly because the dialog would not let Outside through. B is marked,
  // A and C are cleared, and no entry is added for Outside.
  markGroup(warp, {outside, b});
  EXPECT_EQ(flags(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(warp->influence->count, 3);
  EXPECT_EQ(findEntry(warp->influence.get(), "Outside"), -1);
}

TEST_F(GroupChooserTest, CancelKeepsTheSelection) {
  ip.queuePickCancel();
  EXPECT_FALSE(chooseGroupBones());
  EXPECT_EQ(flags(), (std::vector<int>{1, 0, 1}));
}

TEST_F(GroupChooserTest, WithoutBonesOrInterfaceNoDialogIsShown) {
  editState().editInterface = nullptr;
  ip.queuePick({"A"});
  EXPECT_FALSE(chooseGroupBones());
  // The interface is put back so that the lack of bones is the only reason left for the second
  // refusal.
  editState().editInterface = &ip;
  setBones({});
  EXPECT_FALSE(chooseGroupBones());
  EXPECT_TRUE(ip.pickDialogs().empty());
}

}  // namespace
