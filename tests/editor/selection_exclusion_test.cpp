// The exclusion commands: excluding and including the selected vertices,
// selecting the excluded ones, excluding the unlinked bones' vertices and
// clearing every set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "deform/influence.h"
#include "editor/editorids.h"
#include "editor/editorwindow.h"
#include "editor/passes.h"
#include "editor/selection.h"
#include "editor_fixture.h"

using namespace skelvane;

namespace {

// Runs the exclusion commands on a few box bones, mostly with a four-vertex square bound, and
// checks each bone's excluded vertices, the vertex selection and the message boxes. A test marks
// bones through the selected field of their records, sets exclusion flags, then calls the
// operation directly or through dispatchCommand and reads the result back with excluded and
// vertexSelection. The bones have to exist before select or rec is used, since both find a record
// by bone index. The tests on unlinked bones build their own skeleton, in which one bone is
// another's child.
class Exclusion : public EditorTest {
 protected:
  // Looks the record up anew on each call, so a test can use rec(b) again after storeInfluence
  // without holding on to an earlier pointer.
  BoneInfluence* rec(int bone) { return record(warp->boneAt(bone)); }
  void select(std::initializer_list<int> selectedBones) {
    for (int b : selectedBones) rec(b)->selected = 1;
  }
  // Answers in ascending order. n may exceed the record's vertexCount: one test passes 12 for a
  // record cut to 4 and expects isExcluded to answer false past the end.
  std::vector<int> excluded(int bone, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
      if (isExcluded(rec(bone), i)) v.push_back(i);
    return v;
  }
  std::vector<uint8_t> vertexSelection() {
    return std::vector<uint8_t>(ed().snapshot.vertexSelected.begin(), ed().snapshot.vertexSelected.end());
  }
  // A failed ASSERT_EQ returns from this helper alone, so on a size mismatch the selection stays
  // as it was and the calling test runs on.
  void setVertexSelection(const std::vector<uint8_t>& s) {
    ASSERT_EQ(s.size(), ed().snapshot.vertexSelected.size());
    std::copy(s.begin(), s.end(), ed().snapshot.vertexSelected.begin());
  }
  // Writes the editor's own key state, for direct calls of applyExclusion; the window system's
  // keyboard stays untouched.
  void holdShift(bool down) { ed().input.keys[platform::KEY_SHIFT] = down ? platform::KEY_DOWN : 0; }
  // Three bones and the square, in the open editor.
  void openSquare() {
    makeBones(3);
    bindSquare();
    ASSERT_EQ(showEditor(), 1);
    ws.clearMessages();
  }
  void expectNoBonesSelected() {
    // An ASSERT, so that messages()[0] is not read from an empty list.
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].caption, "No bones selected");
    EXPECT_EQ(ws.messages()[0].text, "Select some bones first");
    EXPECT_EQ(ws.messages()[0].type, platform::MSGBOX_OK);
  }
};

TEST_F(Exclusion, ExcludeAndIncludeChangeOnlyTheSelectedBones) {
  openSquare();
  select({0, 2});
  // Bone 1 is not selected but already excludes vertex 3, so both a wrongly added and a wrongly
  // removed vertex would show.
  setExcluded(rec(1), 3, true);
  setVertexSelection({1, 0, 1, 0});
  dispatchCommand(CMD_EXCLUDE);
  EXPECT_EQ(excluded(0, 4), (std::vector<int>{0, 2}));
  EXPECT_EQ(excluded(1, 4), (std::vector<int>{3}));
  EXPECT_EQ(excluded(2, 4), (std::vector<int>{0, 2}));
  EXPECT_EQ(vertexSelection(), (std::vector<uint8_t>{1, 0, 1, 0}));

  // With bone 2 deselected, including vertex 2 takes bone 0 from {0, 2} to {0}, while bone 2 keeps
  // {0, 2}.
  rec(2)->selected = 0;
  setVertexSelection({0, 0, 1, 0});
  dispatchCommand(CMD_INCLUDE);
  EXPECT_EQ(excluded(0, 4), (std::vector<int>{0}));
  EXPECT_EQ(excluded(2, 4), (std::vector<int>{0, 2}));
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(Exclusion, ExcludeWithoutASelectedBoneStillResizesEveryRecord) {
  // Captured without the editor's window, so that no activation rebuilds
  // the scene around the message and resizes the records itself.
  makeBones(2);
  bindSquare();
  ASSERT_TRUE(captureBoneBoxes());
  ASSERT_TRUE(captureMesh(false));
  InfluenceRecord longer = copyInfluence(rec(0));
  ASSERT_TRUE(resizeInfluence(longer, 12));
  // Vertex 1 lies below the mesh's count of 4 and must survive the cut from 12; vertex 9 lies
  // above it and must go.
  setExcluded(longer, 1, true);
  setExcluded(longer, 9, true);
  storeInfluence(warp->influence.get(), warp->boneAt(0), longer);
  // A record of length 0 covers the other direction: it has to grow to 4.
  storeInfluence(warp->influence.get(), warp->boneAt(1), newInfluence(0));
  ASSERT_EQ(rec(0)->vertexCount, 12u);

  EXPECT_EQ(applyExclusion(ExclusionOp::Exclude), 0);
  expectNoBonesSelected();
  EXPECT_EQ(rec(0)->vertexCount, 4u);
  EXPECT_EQ(rec(1)->vertexCount, 4u);
  EXPECT_EQ(excluded(0, 12), (std::vector<int>{1}));
}

TEST_F(Exclusion, EveryExclusionCommandWantsASelectedBone) {
  openSquare();
  for (ExclusionOp op : {ExclusionOp::Exclude, ExclusionOp::Include, ExclusionOp::SelectExcluded}) {
    // Needed in each round, because expectNoBonesSelected wants exactly one message.
    ws.clearMessages();
    EXPECT_EQ(applyExclusion(op), 0);
    expectNoBonesSelected();
  }
  ws.clearMessages();
  EXPECT_EQ(excludeUnlinked(), 0);
  expectNoBonesSelected();
}

TEST_F(Exclusion, WithoutAMeshTellsSo) {
  makeBones(2);
  ASSERT_EQ(showEditor(), 1);
  // With a bone selected, the missing mesh is the one thing left to report.
  select({0});
  ws.clearMessages();
  EXPECT_EQ(applyExclusion(ExclusionOp::Exclude), 0);
  ASSERT_EQ(ws.messages().size(), 1u);
  EXPECT_EQ(ws.messages()[0].caption, "No bound mesh");
  EXPECT_EQ(ws.messages()[0].text, "Choose bound node first");
  EXPECT_EQ(ws.messages()[0].owner, ed().window.handle);
}

TEST_F(Exclusion, SelectExcludedAddsToTheSelectionAndWithShiftReplacesIt) {
  openSquare();
  select({0, 1});
  setExcluded(rec(0), 1, true);
  setExcluded(rec(1), 3, true);
  setExcluded(rec(2), 2, true);  // not selected
  // The selected bones' sets {1} and {3} join to {1, 3}. Without shift the starting vertex 0
  // stays, giving {1, 1, 0, 1}; with shift it is dropped, giving {0, 1, 0, 1}.
  const struct {
    bool shift;
    std::vector<uint8_t> after;
  } cases[] = {{false, {1, 1, 0, 1}}, {true, {0, 1, 0, 1}}};
  for (const auto& c : cases) {
    setVertexSelection({1, 0, 0, 0});
    holdShift(c.shift);
    EXPECT_EQ(applyExclusion(ExclusionOp::SelectExcluded), 1);
    EXPECT_EQ(vertexSelection(), c.after) << c.shift;
    EXPECT_EQ(excluded(0, 4), (std::vector<int>{1}));
    EXPECT_EQ(excluded(2, 4), (std::vector<int>{2}));
  }
}

TEST_F(Exclusion, SelectExcludedThroughTheCommandReadsShiftFromTheKeyboard) {
  openSquare();
  select({2});
  setExcluded(rec(2), 0, true);
  setVertexSelection({0, 0, 1, 1});
  // Pressed in the window system, not in ed().input, so the command has to fetch the key itself.
  // Without shift, vertices 2 and 3 would stay selected.
  ws.setKeyDown(platform::KEY_SHIFT, true);
  dispatchCommand(CMD_SELECT_EXCLUDED);
  EXPECT_EQ(vertexSelection(), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST_F(Exclusion, ResetAskedAndAnsweredNoChangesNothing) {
  openSquare();
  select({1});
  setExcluded(rec(0), 2, true);
  // Queued before the command, which asks its question while it runs.
  ws.queueAnswer(platform::ANSWER_NO);
  dispatchCommand(CMD_RESET_EXCLUSION);
  ASSERT_EQ(ws.messages().size(), 1u);
  EXPECT_EQ(ws.messages()[0].caption, "Are you sure to erase all vertex exclusion sets?");
  EXPECT_EQ(ws.messages()[0].text, "All vertex-from-bone exclusion information\n\rwill be cleared !");
  EXPECT_EQ(ws.messages()[0].type & platform::MSGBOX_BUTTONS_MASK, platform::MSGBOX_YESNO);
  EXPECT_EQ(excluded(0, 4), (std::vector<int>{2}));
}

TEST_F(Exclusion, ResetAnsweredYesClearsEverySetAndNothingElse) {
  openSquare();
  // Only bone 1 is selected, yet the sets of bones 0 and 2 must be cleared: the reset does not go
  // by the selection.
  select({1});
  rec(0)->falloff = 0.5f;
  setExcluded(rec(0), 2, true);
  setExcluded(rec(2), 0, true);
  setExcluded(rec(2), 3, true);
  ws.queueAnswer(platform::ANSWER_YES);
  EXPECT_EQ(resetExclusion(), 1);
  for (int b = 0; b < 3; ++b) EXPECT_TRUE(excluded(b, 4).empty()) << b;
  EXPECT_EQ(rec(0)->falloff, 0.5f);
  EXPECT_EQ(rec(1)->selected, 1);
  EXPECT_EQ(rec(0)->vertexCount, 4u);
}

class ExcludeUnlinked : public Exclusion {
 protected:
  // Bone 0 and bone 1 stand apart under the scene root; bone 2 is bone 0's
  // child. Vertex 0 lies in bone 0, vertex 1 in bone 1, vertex 2 in bone 2
  // and vertex 3 far outside every zone.
  void SetUp() override {
    scene::Node* a = boxBone("A", {0, 0, 0}, {1, 1, 1});
    scene::Node* b = boxBone("B", {10, 0, 0}, {1, 1, 1});
    scene::Node* c = boxBone("C", {20, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(c->setParent(a));
    setBones({a, b, c});
    scene::Node* body = meshNode("Body", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {1000, 1000, 0}}, {{0, 1, 2}, {2, 3, 0}});
    scene.bindToWarp(body, warpNode);
    std::strcpy(warp->boundNodeName, "Body");
    ASSERT_EQ(showEditor(), 1);
    ws.clearMessages();
    // Starts at -1, which is no bone's index, so an entry left unwritten would fail the check
    // below. That check pins what the tests rest on: vertex 3 is given to bone 0.
    int dominant[4] = {-1, -1, -1, -1};
    ASSERT_EQ(dominantBones(4, dominant), 1);
    ASSERT_EQ(std::vector<int>(dominant, dominant + 4), (std::vector<int>{0, 1, 2, 0}));
  }
};

TEST_F(ExcludeUnlinked, AVertexOutsideEveryZoneCountsAsBoneZeros) {
  select({1, 2});
  EXPECT_EQ(excludeUnlinked(), 1);
  // Bone 1 is linked to neither 0 nor 2; bone 2 is bone 0's child.
  EXPECT_EQ(excluded(1, 4), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(excluded(2, 4), (std::vector<int>{1}));
  EXPECT_TRUE(excluded(0, 4).empty());
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(ExcludeUnlinked, OnlyAddsExclusions) {
  select({0});
  // The command has no reason to exclude vertex 3, which counts as bone 0's own. It stays in the
  // result because earlier exclusions are kept, while vertex 1 is added for the unlinked bone 1.
  setExcluded(rec(0), 3, true);
  dispatchCommand(CMD_EXCLUDE_UNLINKED);
  EXPECT_EQ(excluded(0, 4), (std::vector<int>{1, 3}));
}

}  // namespace
