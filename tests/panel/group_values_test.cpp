// The rollup's group falloff and strength reach the selected bones through the
// parameter block's change notification.
#include "host/interface.h"
#include "support/warp_fixture.h"

namespace {

// Checks how the group falloff and strength get into bone records. A test writes parameters to pb,
// and each write makes the warp object apply whichever values have their flag set to the records
// marked selected. Falloff is given in percent and stored as a fraction, while strength is stored
// as given. SetUp selects A and C but leaves B unselected with values of its own, so a write to
// the wrong record shows up.
class GroupValuesTest : public WarpTest {
 protected:
  void SetUp() override {
    a = bone("A", {0, 0, 0});
    b = bone("B", {0, 0, 10}, a);
    c = bone("C", {0, 0, 20}, b);
    setBones({a, b, c}, 12);
    record(a)->selected = 1;
    record(c)->selected = 1;
    record(b)->falloff = 0.7f;
    record(b)->strength = 3.0f;
    // Excluding C's last vertex gives the tests per-vertex data that applying group values must
    // leave as it is.
    setExcluded(record(c), 11, true);
    pb = warp->paramBlock;
  }

  scene::Node *a, *b, *c;
  IParamBlock* pb;
};

struct FlagCase {
  int falloffFlag;
  int strengthFlag;
  float falloff;   // expected in the selected bones
  float strength;  // expected in the selected bones
};

TEST_F(GroupValuesTest, CheckedValuesReachTheSelectedBonesOnly) {
  const FlagCase cases[] = {
      {1, 0, 0.5f, 1.0f},
      {0, 1, 1.0f, 2.5f},
      {1, 1, 0.5f, 2.5f},
      {0, 0, 1.0f, 1.0f},
  };
  for (const FlagCase& k : cases) {
    // Flags are cleared before the records are reset: with a flag left over from the previous
    // case, the next SetValue would overwrite the reset values.
    pb->SetValue(PARAM_FALLOFF_FLAG, 0, 0);
    pb->SetValue(PARAM_STRENGTH_FLAG, 0, 0);
    for (INode* n : {a, c}) {
      record(n)->falloff = 1.0f;
      record(n)->strength = 1.0f;
    }
    pb->SetValue(PARAM_FALLOFF, 0, 50.0f);
    pb->SetValue(PARAM_STRENGTH, 0, 2.5f);
    // With both flags off, the new 50 percent stays in the block and A keeps 1.0.
    EXPECT_EQ(record(a)->falloff, 1.0f);

    pb->SetValue(PARAM_FALLOFF_FLAG, 0, k.falloffFlag);
    pb->SetValue(PARAM_STRENGTH_FLAG, 0, k.strengthFlag);
    for (INode* n : {a, c}) {
      EXPECT_FLOAT_EQ(record(n)->falloff, k.falloff) << n->GetName() << k.falloffFlag << k.strengthFlag;
      EXPECT_FLOAT_EQ(record(n)->strength, k.strength) << n->GetName() << k.falloffFlag << k.strengthFlag;
      EXPECT_EQ(record(n)->selected, 1);
      EXPECT_EQ(record(n)->vertexCount, 12u);
    }
    EXPECT_FLOAT_EQ(record(b)->falloff, 0.7f);
    EXPECT_FLOAT_EQ(record(b)->strength, 3.0f);
    EXPECT_TRUE(isExcluded(record(c), 11));
  }
}

TEST_F(GroupValuesTest, FalloffIsTakenFromPercent) {
  pb->SetValue(PARAM_FALLOFF, 0, 250.0f);
  pb->SetValue(PARAM_FALLOFF_FLAG, 0, 1);
  EXPECT_FLOAT_EQ(record(a)->falloff, 2.5f);
  // The flag is still set, so changing the value alone is enough: 0 percent is stored as 0, just
  // as 250 became 2.5 without being capped at 1.
  pb->SetValue(PARAM_FALLOFF, 0, 0.0f);
  EXPECT_EQ(record(c)->falloff, 0.0f);
}

TEST_F(GroupValuesTest, AnyParameterChangeAppliesACheckedValueAgain) {
  pb->SetValue(PARAM_FALLOFF, 0, 40.0f);
  pb->SetValue(PARAM_FALLOFF_FLAG, 0, 1);
  record(a)->falloff = 0.9f;
  record(a)->strength = 4.0f;
  // An unrelated parameter triggers the update too. Falloff returns from 0.9 to 40 / 100 = 0.4,
  // while the unflagged strength keeps the hand-set 4.0.
  pb->SetValue(PARAM_MIN_WIDTH, 0, 0.5f);
  EXPECT_FLOAT_EQ(record(a)->falloff, 0.4f);
  EXPECT_FLOAT_EQ(record(a)->strength, 4.0f);
}

TEST_F(GroupValuesTest, HolesAndBonesWithoutEntriesAreSkipped) {
  scene::Node* d = bone("D", {3, 0, 0});
  warp->replaceBones(std::vector<INode*>{a, b, c, d}.data(), 4);
  // B is selected here so that only its deleted node can keep the value out of its record.
  record(b)->selected = 1;
  BoneInfluence* released = warp->influence->entries[1].record.get();
  ASSERT_TRUE(scene.deleteNode(b));
  pb->SetValue(PARAM_STRENGTH, 0, 6.0f);
  pb->SetValue(PARAM_STRENGTH_FLAG, 0, 1);
  EXPECT_FLOAT_EQ(record(a)->strength, 6.0f);
  EXPECT_FLOAT_EQ(record(c)->strength, 6.0f);
  EXPECT_FLOAT_EQ(released->strength, 3.0f);
  EXPECT_EQ(record(d), nullptr);
  EXPECT_EQ(warp->influence->count, 3);
}

TEST_F(GroupValuesTest, ObjectWithoutBonesLeavesTheTableAlone) {
  warp->replaceBones(nullptr, 0);
  pb->SetValue(PARAM_FALLOFF, 0, 10.0f);
  pb->SetValue(PARAM_FALLOFF_FLAG, 0, 1);
  EXPECT_FLOAT_EQ(warp->influence->entries[0].record->falloff, 1.0f);
  // The direct call must hold back just as the notification did.
  applyGroupValues(warp);
  EXPECT_FLOAT_EQ(warp->influence->entries[0].record->falloff, 1.0f);
}

TEST_F(GroupValuesTest, WorksWithoutAHostInterface) {
  SetCOREInterface(nullptr);
  pb->SetValue(PARAM_STRENGTH, 0, 0.25f);
  pb->SetValue(PARAM_STRENGTH_FLAG, 0, 1);
  SetCOREInterface(&ip);
  EXPECT_FLOAT_EQ(record(a)->strength, 0.25f);
  EXPECT_FLOAT_EQ(record(c)->strength, 0.25f);
}

TEST_F(GroupValuesTest, ChangesOfOtherTargetsDoNotApply) {
  pb->SetValue(PARAM_FALLOFF, 0, 30.0f);
  pb->SetValue(PARAM_FALLOFF_FLAG, 0, 1);
  record(a)->falloff = 0.9f;
  PartID part = PART_ALL;
  // A notification from a bone succeeds without applying anything, so 0.9 survives until pb itself
  // is the target.
  EXPECT_EQ(warp->NotifyRefChanged(FOREVER, a, part, kRefMsgChange), REF_SUCCEED);
  a->setLocalTM(TransMatrix(Point3(1, 0, 0)));
  EXPECT_FLOAT_EQ(record(a)->falloff, 0.9f);
  EXPECT_EQ(warp->NotifyRefChanged(FOREVER, pb, part, kRefMsgChange), REF_SUCCEED);
  EXPECT_FLOAT_EQ(record(a)->falloff, 0.3f);
}

}  // namespace
