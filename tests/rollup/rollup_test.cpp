// The skeleton object's rollup: what it shows when it opens, how its group
// controls reach the selected bones, and its lifetime in the command panel.
#include <cstring>
#include <string>
#include <vector>

#include "support/rollup_fixture.h"
#include "model/editstate.h"

namespace {

TEST_F(RollupTest, NewObjectShowsNoBonesNoBoundNodeAndTheDefaults) {
  open();
  ASSERT_NE(editState().rollupParamMap, nullptr);
  EXPECT_EQ(editState().editedWarp, warp);
  EXPECT_EQ(editState().editInterface, &ip);
  EXPECT_EQ(editState().rollupWindow, rollup());
  EXPECT_EQ(text(IDC_SELECTION_LABEL), "0 / 0");
  EXPECT_EQ(text(IDC_BOUND_NODE), "<none>");
  EXPECT_EQ(spinner(IDC_MASTER_FRAME_SPIN), 0.0);
  EXPECT_FLOAT_EQ(spinner(IDC_MIN_WIDTH_SPIN), 0.001f);
  // A new object's falloff of 1 reads as 100 percent.
  EXPECT_EQ(spinner(IDC_FALLOFF_SPIN), 100.0);
  EXPECT_EQ(spinner(IDC_STRENGTH_SPIN), 1.0);
  for (int id : {IDC_DEFORMATION_OFF, IDC_FALLOFF_CHECK, IDC_STRENGTH_CHECK}) EXPECT_FALSE(checked(id)) << id;
  char title[64];
  ws.getWindowText(rollup(), title, sizeof title);
  EXPECT_STREQ(title, "Skelvane Space Warp");
}

// One opening of the rollup: how many of the five nodes become bones, which of them are selected,
// by index, and what the label and the group spinners must then show.
struct SelectionCase {
  int bones;
  std::vector<int> selected;
  const char* label;
  double falloff, strength;  // the spinners
};

TEST_F(RollupTest, SelectionLabelAndGroupSpinnersFollowTheLastSelectedBone) {
  const SelectionCase cases[] = {
      {3, {1}, "<B1> / 3", 35.0, 1.5},
      {5, {1, 3}, "2 / 5", 45.0, 2.5},
      {3, {}, "0 / 3", 100.0, 1.0},
  };
  std::vector<INode*> all;
  for (int i = 0; i < 5; ++i) all.push_back(bone(("B" + std::to_string(i)).c_str(), {0, 0, 10.0f * i}));
  for (const SelectionCase& k : cases) {
    // Nothing below clears selected, so the last case, with none selected, relies on setBones()
    // leaving no selection behind.
    setBones({all.begin(), all.begin() + k.bones});
    for (int i = 0; i < k.bones; ++i) {
      // Each bone gets its own pair of values, so the spinners reveal whose they show. Bone 1 has
      // 0.05 * 7 = 0.35 and 0.5 * 3 = 1.5; bone 3 has 0.45 and 2.5. With 1 and 3 selected the
      // rollup shows 45 and 2.5, those of bone 3, and with none the defaults.
      record(all[i])->falloff = 0.05f * (i + 6);
      record(all[i])->strength = 0.5f * (i + 2);
    }
    for (int i : k.selected) record(all[i])->selected = 1;
    open();
    EXPECT_EQ(text(IDC_SELECTION_LABEL), k.label);
    EXPECT_FLOAT_EQ(spinner(IDC_FALLOFF_SPIN), k.falloff) << k.label;
    EXPECT_FLOAT_EQ(spinner(IDC_STRENGTH_SPIN), k.strength) << k.label;
    // Closed here so that the next open() reads the next case's records.
    panel.editObject(nullptr);
  }
}

TEST_F(RollupTest, BoundNodeButtonNamesTheBoundNode) {
  std::strcpy(warp->boundNodeName, "Body");
  open();
  EXPECT_EQ(text(IDC_BOUND_NODE), "<Body>");
}

// Tests how the group controls write to bones. A and C are selected and B, between them, is not;
// the three start with equal values, so a write that reaches B, or the wrong value of a bone,
// shows up.
class GroupRollupTest : public RollupTest {
 protected:
  void SetUp() override {
    a = bone("A", {0, 0, 0});
    b = bone("B", {0, 0, 10}, a);
    c = bone("C", {0, 0, 20}, b);
    setBones({a, b, c}, 4);
    for (INode* n : {a, b, c}) {
      record(n)->falloff = 0.8f;
      record(n)->strength = 1.2f;
    }
    record(a)->selected = 1;
    record(c)->selected = 1;
    // Opened last, when the records the rollup reads are complete.
    open();
  }
  scene::Node *a, *b, *c;
};

TEST_F(GroupRollupTest, FalloffCheckAppliesTheSpinnerToTheSelectedBonesOnly) {
  type(IDC_FALLOFF_EDIT, "50");
  // Typing alone leaves the bones as they were while the box is unchecked.
  EXPECT_FLOAT_EQ(record(a)->falloff, 0.8f);
  // Checking the box writes the spinner's 50 percent to the selected bones as 0.5.
  click(IDC_FALLOFF_CHECK);
  EXPECT_EQ(param(PARAM_FALLOFF_FLAG), 1);
  for (INode* n : {a, c}) EXPECT_FLOAT_EQ(record(n)->falloff, 0.5f) << n->GetName();
  EXPECT_FLOAT_EQ(record(b)->falloff, 0.8f);
  for (INode* n : {a, b, c}) EXPECT_FLOAT_EQ(record(n)->strength, 1.2f) << n->GetName();
}

TEST_F(GroupRollupTest, StrengthCheckAppliesTheSpinnerToTheSelectedBonesOnly) {
  type(IDC_STRENGTH_EDIT, "2.5");
  click(IDC_STRENGTH_CHECK);
  for (INode* n : {a, c}) EXPECT_FLOAT_EQ(record(n)->strength, 2.5f) << n->GetName();
  EXPECT_FLOAT_EQ(record(b)->strength, 1.2f);
  for (INode* n : {a, b, c}) EXPECT_FLOAT_EQ(record(n)->falloff, 0.8f) << n->GetName();
}

TEST_F(GroupRollupTest, WhileCheckedEveryFurtherChangeAppliesAgain) {
  click(IDC_FALLOFF_CHECK);
  type(IDC_FALLOFF_EDIT, "20");
  EXPECT_FLOAT_EQ(record(c)->falloff, 0.2f);
  // Any parameter: the block's change reaches the bones again.
  record(c)->falloff = 0.9f;
  // Falloff isn't typed again, yet the change to another parameter replaces the 0.9 set directly
  // on the record with the spinner's 0.2.
  type(IDC_MIN_WIDTH_EDIT, "0.5");
  EXPECT_FLOAT_EQ(record(c)->falloff, 0.2f);
}

TEST_F(RollupTest, TypedMasterFrameIsStoredInTicks) {
  open();
  type(IDC_MASTER_FRAME_EDIT, "10");
  // 10 frames at 160 ticks each.
  EXPECT_EQ(param(PARAM_MASTER_FRAME), 1600);
  EXPECT_EQ(text(IDC_MASTER_FRAME_EDIT), "10");
  type(IDC_MIN_WIDTH_EDIT, "0");
  // The lowest minimum width the spinner allows.
  EXPECT_FLOAT_EQ(paramFloat(PARAM_MIN_WIDTH), 0.000001f);
  click(IDC_DEFORMATION_OFF);
  EXPECT_EQ(param(PARAM_OFF), 1);
}

TEST_F(RollupTest, ParameterNamesAndDimensions) {
  struct Case {
    int index;
    const char* name;
    ParamDimension* dim;
  };
  // Index 0 has no name. The others follow the string table, index 1 being string 2 and index 6
  // string 7, and only the master frame is measured in time.
  const Case cases[] = {
      {0, "", defaultDim},           {1, "Master frame", stdTimeDim},
      {2, "Min. Width", defaultDim}, {3, "Falloff flag", defaultDim},
      {4, "Falloff", defaultDim},    {5, "Strength flag", defaultDim},
      {6, "Strength", defaultDim},
  };
  for (const Case& k : cases) {
    GetParamName name;
    name.index = k.index;
    // A leftover text, so that the empty name at index 0 must have been written by the call.
    name.name = "stale";
    EXPECT_EQ(askParamName(warp, warp->paramBlock, name), REF_STOP);
    EXPECT_EQ(name.name, k.name) << k.index;
    GetParamDim dim;
    dim.index = k.index;
    askParamDim(warp, warp->paramBlock, dim);
    EXPECT_EQ(dim.dim, k.dim) << k.index;
  }
}

TEST_F(RollupTest, ClosingTheRollupDestroysTheMap) {
  open();
  // Kept because the window must still be asked about after the map is gone.
  const platform::Window w = rollup();
  panel.editObject(nullptr);
  EXPECT_EQ(editState().rollupParamMap, nullptr);
  EXPECT_FALSE(ws.isWindow(w));
  EXPECT_EQ(editState().editedWarp, nullptr);
  EXPECT_EQ(editState().editInterface, nullptr);
  EXPECT_TRUE(panel.rollups().empty());
}

TEST_F(RollupTest, NextObjectOfTheClassKeepsTheMapAndShowsItsOwnValues) {
  auto* other = new SkelvaneWarp;
  scene.createNode("Other", nullptr, other);
  // 320 ticks is frame 2, unlike the first object's 0.
  other->paramBlock->SetValue(PARAM_MASTER_FRAME, 0, 320);
  std::strcpy(other->boundNodeName, "Body");
  INode* bone0 = bone("B0", {0, 0, 0});
  other->replaceBones(&bone0, 1);
  open();
  IParamMap* map = editState().rollupParamMap;
  const platform::Window w = rollup();
  // No editObject(nullptr) in between: the panel passes straight from one object to the next of
  // its class, and the map gets the new parameter block instead of being rebuilt.
  open(other);
  EXPECT_EQ(editState().rollupParamMap, map);
  EXPECT_EQ(rollup(), w);
  EXPECT_EQ(editState().editedWarp, other);
  EXPECT_EQ(map->GetParamBlock(), other->paramBlock);
  EXPECT_EQ(text(IDC_SELECTION_LABEL), "0 / 1");
  EXPECT_EQ(text(IDC_BOUND_NODE), "<Body>");
  EXPECT_EQ(spinner(IDC_MASTER_FRAME_SPIN), 2.0);
  // The controls write the object now edited.
  type(IDC_MASTER_FRAME_EDIT, "5");
  // 5 * 160 = 800, written to the second object while the first keeps its 0.
  EXPECT_EQ(other->paramBlock->GetInt(PARAM_MASTER_FRAME), 800);
  EXPECT_EQ(param(PARAM_MASTER_FRAME), 0);
}

TEST_F(RollupTest, OpeningCompactsTheBones) {
  INode* a = bone("A", {0, 0, 0});
  INode* b = bone("B", {0, 0, 10});
  // The null entry counts toward the 3 passed on; opening the rollup then closes the gap and keeps
  // the order.
  std::vector<INode*> withGap{a, nullptr, b};
  warp->replaceBones(withGap.data(), 3);
  open();
  EXPECT_EQ(bones(), (std::vector<INode*>{a, b}));
  EXPECT_EQ(text(IDC_SELECTION_LABEL), "0 / 2");
}

}  // namespace
