// The bone list: the reference layout over the 4096 slots, replacing and
// compacting it, and what happens when bone nodes leave the scene.
#include <vector>

#include "support/warp_fixture.h"

namespace {

// Nodes a, b and c form a parent chain along z, while d stands apart from it. SetUp puts none of
// them on the bone list; each test installs its own list through replaceBones or setBones.
class BonesTest : public WarpTest {
 protected:
  void SetUp() override {
    a = bone("A", {0, 0, 0});
    b = bone("B", {0, 0, 10}, a);
    c = bone("C", {0, 0, 20}, b);
    d = bone("D", {5, 0, 0});
  }
  scene::Node *a, *b, *c, *d;
};

TEST_F(BonesTest, ReplaceBonesLaysOutTheReferences) {
  // Reference 0 is the parameter block and bone slot i is reference i + 1, so five slots give a
  // count of 6. The hole and the repeated node take up slots like the rest. The temporary vector
  // is gone after this statement, so the checks below also need the object to hold its own copy of
  // the pointers.
  warp->replaceBones(std::vector<INode*>{a, b, a, nullptr, c}.data(), 5);
  EXPECT_EQ(warp->refCount, 6);
  EXPECT_EQ(warp->NumRefs(), 6);
  EXPECT_EQ(bones(), (std::vector<INode*>{a, b, a, nullptr, c}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(warp->GetReference(i + 1), warp->boneAt(i)) << i;
  EXPECT_EQ(warp->GetReference(6), nullptr);
  EXPECT_EQ(warp->boneAt(-1), nullptr);
  EXPECT_EQ(warp->boneAt(5), nullptr);
  // One dependent entry per slot holding the node.
  EXPECT_EQ(timesListed(a, warp), 2);
  EXPECT_EQ(timesListed(b, warp), 1);
  EXPECT_EQ(timesListed(c, warp), 1);

  // c moves from slot 4 to slot 0 and must end with one dependent entry: the old one is dropped
  // and a new one made. Both entries of a go.
  warp->replaceBones(std::vector<INode*>{c}.data(), 1);
  EXPECT_EQ(warp->refCount, 2);
  EXPECT_EQ(bones(), std::vector<INode*>{c});
  EXPECT_EQ(warp->GetReference(2), nullptr);
  EXPECT_EQ(timesListed(a, warp), 0);
  EXPECT_EQ(timesListed(b, warp), 0);
  EXPECT_EQ(timesListed(c, warp), 1);

  // A null array is fine with a count of zero, and only the parameter block is left as a
  // reference.
  warp->replaceBones(nullptr, 0);
  EXPECT_EQ(warp->NumRefs(), 1);
  EXPECT_FALSE(c->HasDependents());
}

TEST_F(BonesTest, ReplacingWithItsOwnSlotsKeepsTheBones) {
  warp->replaceBones(std::vector<INode*>{a, b}.data(), 2);
  // The source is the object's own slot array. Clearing the slots before the list is read would
  // lose both bones, so the new list has to be secured first.
  warp->replaceBones(warp->bones.data(), 2);
  EXPECT_EQ(bones(), (std::vector<INode*>{a, b}));
  EXPECT_EQ(timesListed(a, warp), 1);
  EXPECT_EQ(timesListed(b, warp), 1);
}

TEST_F(BonesTest, MoreThanTheTableHoldsIsCutTo4096) {
  const std::vector<INode*> many(5000, a);
  // 5000 nodes are cut to 4096, so the count is 4097 with the parameter block and the last
  // readable slot is 4095.
  warp->replaceBones(many.data(), 5000);
  EXPECT_EQ(warp->refCount, MAX_BONES + 1);
  EXPECT_EQ(warp->boneCount(), MAX_BONES);
  EXPECT_EQ(warp->boneAt(MAX_BONES - 1), a);
  EXPECT_EQ(warp->boneAt(MAX_BONES), nullptr);
  EXPECT_EQ(timesListed(a, warp), MAX_BONES);

  // A negative count acts as zero: b is not taken, and the 4096 entries on a are released.
  warp->replaceBones(std::vector<INode*>{b}.data(), -3);
  EXPECT_EQ(warp->refCount, 1);
  EXPECT_FALSE(a->HasDependents());
}

TEST_F(BonesTest, SetReferenceNeverWritesBeyondTheSlots) {
  // The count is raised by hand so that the last slot is within range. Reference 4096 is slot
  // 4095, and reference 4097 is the first one past the array.
  warp->refCount = MAX_BONES + 1;
  ASSERT_EQ(warp->MakeRefByID(FOREVER, MAX_BONES, b), REF_SUCCEED);
  EXPECT_EQ(warp->boneAt(MAX_BONES - 1), b);
  EXPECT_EQ(warp->MakeRefByID(FOREVER, MAX_BONES + 1, c), REF_FAIL);
  warp->SetReference(MAX_BONES + 1, c);
  warp->SetReference(-1, c);
  EXPECT_EQ(warp->GetReference(MAX_BONES + 1), nullptr);
  EXPECT_EQ(warp->GetReference(-1), nullptr);
  EXPECT_FALSE(c->HasDependents());

  // Reference 0 takes parameter blocks only; a node there leaves it empty.
  IParamBlock* pb = warp->paramBlock;
  // pb is saved beforehand because the refused node clears the member, and without the saved
  // pointer the block could not be put back.
  warp->SetReference(0, d);
  EXPECT_EQ(warp->paramBlock, nullptr);
  warp->SetReference(0, pb);
  EXPECT_EQ(warp->GetReference(0), pb);
}

TEST_F(BonesTest, ReplaceBonesReleasesSlotsBeyondTheReportedCount) {
  warp->replaceBones(std::vector<INode*>{a, b, c}.data(), 3);
  // A reference count that no longer covers every slot, as a damaged scene
  // can leave it.
  warp->refCount = 2;
  // A count of 2 covers the parameter block and slot 0. Slot 1 still stores b, but reads stop at
  // the count.
  EXPECT_EQ(warp->GetReference(2), nullptr);
  EXPECT_FALSE(warp->isBone(b));
  // The release has to walk the slots past the count too, or b and c would keep dependent entries
  // for a list they have left.
  warp->replaceBones(std::vector<INode*>{d}.data(), 1);
  EXPECT_EQ(timesListed(b, warp), 0);
  EXPECT_EQ(timesListed(c, warp), 0);
  EXPECT_EQ(bones(), std::vector<INode*>{d});
  // Raising the count again exposes slots 1 and 2, which shows they were emptied and not just
  // hidden. The count then goes back to 2, which fits the one bone.
  warp->refCount = 4;
  EXPECT_EQ(warp->boneAt(1), nullptr);
  EXPECT_EQ(warp->boneAt(2), nullptr);
  warp->refCount = 2;
}

TEST_F(BonesTest, DeletedBoneLeavesAHoleAndLosesItsEntry) {
  setBones({a, b, c}, 3);
  setExcluded(record(b), 1, true);
  // The raw pointer is kept to show that a deletion clears the entry's name but leaves the same
  // record at the same index.
  BoneInfluence* kept = warp->influence->entries[1].record.get();

  ASSERT_TRUE(scene.deleteNode(b));
  EXPECT_EQ(warp->boneCount(), 3);
  EXPECT_EQ(bones(), (std::vector<INode*>{a, nullptr, c}));
  EXPECT_STREQ(warp->influence->entries[1].boneName, "");
  EXPECT_EQ(warp->influence->entries[1].record.get(), kept);
  EXPECT_EQ(findEntry(warp->influence.get(), "B"), -1);
  EXPECT_EQ(findEntry(warp->influence.get(), "A"), 0);
  EXPECT_EQ(findEntry(warp->influence.get(), "C"), 2);

  // Compaction moves c to slot 1 while its entry stays at index 2. From here slot and entry
  // indices differ, so records must be found by name.
  EXPECT_TRUE(warp->compactBones());
  EXPECT_EQ(bones(), (std::vector<INode*>{a, c}));
  EXPECT_EQ(warp->NumRefs(), 3);
  EXPECT_EQ(timesListed(a, warp), 1);
  EXPECT_EQ(timesListed(c, warp), 1);
  // The table is rebuilt only with the bone list.
  EXPECT_EQ(warp->influence->count, 3);

  // With no hole left the call changes nothing and still answers true: the result says that bones
  // remain, not that something moved.
  EXPECT_TRUE(warp->compactBones());
  EXPECT_EQ(bones(), (std::vector<INode*>{a, c}));
  EXPECT_EQ(timesListed(a, warp), 1);
}

TEST_F(BonesTest, DeletingEveryBoneLeavesOnlyTheParameterBlock) {
  setBones({a, c, d});
  for (scene::Node* n : {d, a, c}) ASSERT_TRUE(scene.deleteNode(n));
  EXPECT_EQ(warp->boneCount(), 3);
  // Holes count as slots until the compaction, which finds no bone, answers false and drops the
  // count to the parameter block alone.
  EXPECT_FALSE(warp->compactBones());
  EXPECT_EQ(warp->refCount, 1);
  EXPECT_EQ(warp->NumRefs(), 1);
  EXPECT_FALSE(warp->compactBones());
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(warp->influence->entries[i].boneName, "") << i;
}

TEST_F(BonesTest, EachDeletionMessageEmptiesTheFirstSlotHoldingTheNode) {
  setBones({a, d, a});
  PartID part = PART_ALL;
  // The message is sent by hand, without deleting the node, so its effect can be seen alone: slot
  // 0 is emptied and the entry in slot 2 stays.
  EXPECT_EQ(warp->NotifyRefChanged(FOREVER, a, part, kRefMsgTargetDeleted), REF_SUCCEED);
  EXPECT_EQ(bones(), (std::vector<INode*>{nullptr, d, a}));
  EXPECT_EQ(timesListed(a, warp), 1);
  // Both entries carry the name; the later one is found and released first.
  EXPECT_STREQ(warp->influence->entries[0].boneName, "A");
  EXPECT_STREQ(warp->influence->entries[2].boneName, "");
}

TEST_F(BonesTest, ABoneHeldInTwoSlotsLeavesBoth) {
  setBones({a, d, a});
  // Two slots mean two dependent entries. One message empties one slot, so a full deletion has to
  // reach both.
  ASSERT_TRUE(scene.deleteNode(a));
  EXPECT_EQ(bones(), (std::vector<INode*>{nullptr, d, nullptr}));
  EXPECT_TRUE(warp->compactBones());
  EXPECT_EQ(bones(), std::vector<INode*>{d});
  EXPECT_EQ(timesListed(d, warp), 1);
}

TEST_F(BonesTest, DeletedNodeThatIsNoBoneChangesNothing) {
  setBones({a, b});
  scene::Node* other = scene.createNode("Other");
  PartID part = PART_ALL;
  EXPECT_EQ(warp->NotifyRefChanged(FOREVER, other, part, kRefMsgTargetDeleted), REF_SUCCEED);
  EXPECT_EQ(warp->NotifyRefChanged(FOREVER, nullptr, part, kRefMsgTargetDeleted), REF_SUCCEED);
  ASSERT_TRUE(scene.deleteNode(d));
  EXPECT_EQ(bones(), (std::vector<INode*>{a, b}));
  EXPECT_STREQ(warp->influence->entries[0].boneName, "A");
  EXPECT_STREQ(warp->influence->entries[1].boneName, "B");
}

TEST_F(BonesTest, IsBoneWithHoles) {
  setBones({a, b, c});
  ASSERT_TRUE(scene.deleteNode(b));
  // A null query must not match the null left in b's slot.
  EXPECT_FALSE(warp->isBone(nullptr));
  EXPECT_TRUE(warp->isBone(a));
  EXPECT_TRUE(warp->isBone(c));
  EXPECT_FALSE(warp->isBone(d));
  EXPECT_FALSE(warp->isBone(warpNode));
}

}  // namespace
