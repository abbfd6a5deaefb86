// The editor's passes over the bound mesh: dominant bones, one bone's share
// and the selection by zone, on two box bones of half-extent 1 centred at
// x = 0 and x = 3 and a mesh whose vertices sit in chosen places.
#include "editor/passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "deform/toolpass.h"
#include "editor/editorstate.h"
#include "editor/selection.h"
#include "editor_fixture.h"
#include "platform/surface.h"

using namespace skelvane;

namespace {

// A at bone 0's centre, B at bone 1's, C out of every zone, D half way between the two.
enum { A, B, C, D, VERTICES };

// Checks the three passes that weigh each mesh vertex against the bones: the dominant bone, one
// bone's share of the total, and the selection by zone. SetUp binds a four-vertex mesh and opens
// the editor, which takes the snapshot that the passes are held against; a vertex count that
// differs from it makes them refuse. Results go into caller arrays filled with a marker value, so
// an untouched array can be recognised. Zone selection also depends on the selected flags in the
// bone records and on the Shift key in the input state.
class EditorPasses : public EditorTest {
 protected:
  void SetUp() override {
    makeBones(2);
    scene::Node* n = meshNode("Body", {{0, 0, 0}, {3, 0, 0}, {100, 100, 100}, {1.5f, 0, 0}}, {{0, 1, 2}, {1, 2, 3}});
    scene.bindToWarp(n, warpNode);
    std::strcpy(warp->boundNodeName, "Body");
    body = static_cast<TriObject*>(n->GetObjectRef());
    // Set before the editor opens, since the tests need the mesh in the snapshot, and zone
    // selection refuses to run while this flag is 0.
    ed().frame.drawMesh = 1;
    ASSERT_EQ(showEditor(), 1);
    ASSERT_TRUE(ed().snapshot.mesh);
    ASSERT_EQ(ed().snapshot.mesh->vertexCount(), VERTICES);
  }
  BoneInfluence* boneRecord(int i) { return record(warp->boneAt(i)); }
  void selectBones(std::initializer_list<int> bones) {
    for (int i = 0; i < warp->boneCount(); ++i) boneRecord(i)->selected = 0;
    for (int i : bones) boneRecord(i)->selected = 1;
  }
  std::vector<int> dominant() {
    // No bone has the index -7, so a vertex the pass skipped would show up in the comparison.
    std::vector<int> out(VERTICES, -7);
    EXPECT_EQ(dominantBones(VERTICES, out.data()), 1);
    return out;
  }
  std::vector<uint8_t> selection() {
    return {ed().snapshot.vertexSelected.begin(), ed().snapshot.vertexSelected.data() + VERTICES};
  }
  void setSelection(const std::vector<uint8_t>& s) {
    std::copy(s.begin(), s.begin() + VERTICES, ed().snapshot.vertexSelected.begin());
  }

  TriObject* body = nullptr;
};

TEST_F(EditorPasses, TheMidpointIsATieBetweenTheTwoBones) {
  // The premise of the tie cases below: both weights equal and non-zero.
  ToolPass pass;
  ASSERT_EQ(pass.prepare(warp, 0, 0), ToolPassStart::Ready);
  const float* w = pass.weigh({1.5f, 0, 0});
  EXPECT_GT(w[0], 0.0f);
  EXPECT_EQ(w[0], w[1]);
}

TEST_F(EditorPasses, DominantBonesGoToTheStrongestBoneAndTiesToTheLowerIndex) {
  // C weighs 0 for both bones, which is a tie as well, so it also gets bone 0. A dominant index
  // therefore does not prove that the vertex lies in that bone's zone.
  EXPECT_EQ(dominant(), (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(EditorPasses, FalloffAndStrengthMoveTheDominantBoneButExclusionsDoNot) {
  struct Case {
    const char* change;
    void (*apply)(BoneInfluence* bone0, BoneInfluence* bone1);
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"bone 0's falloff halved", [](BoneInfluence* b0, BoneInfluence*) { b0->falloff = 0.5f; }, {0, 1, 0, 1}},
      {"bone 1's strength raised", [](BoneInfluence*, BoneInfluence* b1) { b1->strength = 2.0f; }, {0, 1, 0, 1}},
      // Floored at 1e-8: bone 0 still holds its centre, nothing beyond its zone.
      {"bone 0's falloff below the floor",
       [](BoneInfluence* b0, BoneInfluence*) { b0->falloff = -1.0f; },
       {0, 1, 0, 1}},
      {"every vertex excluded from both",
       [](BoneInfluence* b0, BoneInfluence* b1) {
         // D would have no claim on bone 0 if exclusions counted, nor A and B on their own bones;
         // the expected result equals the one without changes.
         for (int v = 0; v < VERTICES; ++v) {
           setExcluded(b0, v, true);
           setExcluded(b1, v, true);
         }
       },
       {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    for (int i = 0; i < 2; ++i) {
      BoneInfluence* r = boneRecord(i);
      // Each case starts from neutral records, otherwise the halved falloff of the first would
      // still act in the next ones.
      r->falloff = r->strength = 1.0f;
      for (int v = 0; v < VERTICES; ++v) setExcluded(r, v, false);
    }
    c.apply(boneRecord(0), boneRecord(1));
    EXPECT_EQ(dominant(), c.expected);
  }
}

TEST_F(EditorPasses, SharesAreTheBonesPartOfTheTotalWeight) {
  std::vector<float> s0(VERTICES, -1), s1(VERTICES, -1);
  ASSERT_EQ(influenceShares(0, VERTICES, s0.data()), 1);
  ASSERT_EQ(influenceShares(1, VERTICES, s1.data()), 1);
  EXPECT_GT(s0[A], 0.5f);
  EXPECT_LT(s1[A], 0.5f);
  EXPECT_GT(s1[B], 0.5f);
  EXPECT_EQ(s0[C], 0.0f) << "0 divided by 1e-12";
  EXPECT_EQ(s1[C], 0.0f);
  // Equal weights w give w / (w + w), which is exactly one half, so no tolerance is needed here.
  EXPECT_EQ(s0[D], 0.5f);
  EXPECT_EQ(s1[D], 0.5f);
  // C is left out because its shares add up to 0, not 1: no bone reaches it.
  for (int v : {A, B, D}) EXPECT_NEAR(s0[v] + s1[v], 1.0f, 1e-6f) << v;
}

TEST_F(EditorPasses, RefuseWithoutTouchingTheResults) {
  // One element more than the mesh has vertices, so that even a pass that wrongly accepted
  // VERTICES + 1 would write inside the array and be caught by the marker check.
  std::vector<int> bones(VERTICES + 1, -7);
  std::vector<float> shares(VERTICES + 1, -7);
  EXPECT_EQ(dominantBones(VERTICES + 1, bones.data()), 0) << "n is not the vertex count";
  EXPECT_EQ(influenceShares(0, VERTICES - 1, shares.data()), 0);
  EXPECT_EQ(influenceShares(2, VERTICES, shares.data()), 0) << "no bone 2";
  EXPECT_EQ(influenceShares(-1, VERTICES, shares.data()), 0);
  // The bound mesh gains a point the snapshot does not have.
  setMesh(body, {{0, 0, 0}, {3, 0, 0}, {100, 100, 100}, {1.5f, 0, 0}, {0, 0, 1}}, {{0, 1, 2}, {1, 2, 3}});
  EXPECT_EQ(dominantBones(VERTICES, bones.data()), 0);
  EXPECT_EQ(influenceShares(0, VERTICES, shares.data()), 0);
  // With both bones selected, the refusal below can come just from the vertex counts, 5 in the
  // mesh against 4 in the snapshot, and not from an empty bone selection.
  selectBones({0, 1});
  setSelection({0, 0, 0, 0});
  EXPECT_EQ(selectByZone(1), 0);
  EXPECT_EQ(selection(), (std::vector<uint8_t>{0, 0, 0, 0}));
  for (int b : bones) EXPECT_EQ(b, -7);
  for (float s : shares) EXPECT_EQ(s, -7.0f);
  // A mismatch in counts or a bad bone index is refused silently, unlike an unusable bone or an
  // empty selection, which bring up a message.
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(EditorPasses, ABoneOfNoUsableKindIsToldAndNothingIsWritten) {
  // A bone object straight under the root has no parent bone to span to.
  std::vector<INode*> list = bones();
  list[1] = bone("Loose", {3, 0, 0});
  warp->replaceBones(list.data(), int(list.size()));
  std::vector<int> out(VERTICES, -7);
  std::vector<float> shares(VERTICES, -7);
  EXPECT_EQ(dominantBones(VERTICES, out.data()), 0);
  EXPECT_EQ(influenceShares(0, VERTICES, shares.data()), 0);
  EXPECT_EQ(out, std::vector<int>(VERTICES, -7));
  EXPECT_EQ(shares, std::vector<float>(VERTICES, -7));
  // One message for each of the two passes called. The unusable bone stops the share of bone 0
  // too, because the total needs the weights of both bones.
  ASSERT_EQ(ws.messages().size(), 2u);
  EXPECT_EQ(ws.messages()[0].caption, "No bones selected");
  EXPECT_EQ(ws.messages()[0].text, "Select some bones first");
  EXPECT_EQ(ws.messages()[0].owner, ed().window.handle);
}

// The select value goes to the vertices in the selected bones' zones. Without Shift the others
// keep their value; with Shift they take the opposite one, so select 0 with Shift sets them.
struct ZoneCase {
  int select;
  bool shift;
  std::vector<uint8_t> before, after;
};

TEST_F(EditorPasses, ZoneSelectionChangesTheVerticesOfSelectedBonesAndShiftClearsTheRest) {
  // Bone 1 alone is selected: only B is in its zone as dominant.
  const ZoneCase cases[] = {
      {1, false, {0, 0, 1, 0}, {0, 1, 1, 0}},
      {0, false, {1, 1, 1, 1}, {1, 0, 1, 1}},
      {1, true, {1, 1, 1, 1}, {0, 1, 0, 0}},
      {0, true, {0, 0, 0, 0}, {1, 0, 1, 1}},
  };
  // D weighs the same for both bones, but its tie goes to bone 0. With bone 1 alone selected it
  // therefore counts among the rest, like A and C.
  selectBones({1});
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "select " << c.select << " shift " << c.shift);
    setSelection(c.before);
    ed().input.keys[platform::KEY_SHIFT] = c.shift ? platform::KEY_DOWN : 0;
    EXPECT_EQ(selectByZone(c.select), 1);
    EXPECT_EQ(selection(), c.after);
  }
}

TEST_F(EditorPasses, SelectingOnlyTheZonesLeavesExactlyTheirDominatedVertices) {
  selectBones({0, 1});
  setSelection({0, 0, 1, 0});
  ed().input.keys[platform::KEY_SHIFT] = platform::KEY_DOWN;
  EXPECT_EQ(selectByZone(1), 1);
  // C is in no zone, D's tie goes to bone 0.
  EXPECT_EQ(selection(), (std::vector<uint8_t>{1, 1, 0, 1}));
}

TEST_F(EditorPasses, ZoneSelectionRedrawsWithTheWaitCursorMeanwhile) {
  selectBones({1});
  setSelection({0, 0, 0, 0});
  const platform::Cursor before = ws.getCursor();
  const int changes = ws.cursorChanges();
  ASSERT_EQ(selectByZone(1), 1);
  EXPECT_EQ(ws.getCursor(), before);
  // At least two changes: one to the wait cursor and one back to the cursor from before.
  EXPECT_GE(ws.cursorChanges(), changes + 2);
  // B's mark is in the back buffer: the frame was drawn again.
  ASSERT_TRUE(ed().snapshot.meshOnScreen[B]);
  const ScreenPoint p = ed().snapshot.meshScreen[B];
  const platform::Surface* s = ws.memorySurface(ed().window.backBufferContext);
  EXPECT_EQ(s->pixel(p.x, p.y), platform::rgb(255, 0, 0));
}

TEST_F(EditorPasses, ZoneSelectionWithoutASelectedBoneTellsSo) {
  selectBones({});
  setSelection({1, 0, 1, 0});
  EXPECT_EQ(selectByZone(1), 0);
  EXPECT_EQ(selection(), (std::vector<uint8_t>{1, 0, 1, 0}));
  ASSERT_EQ(ws.messages().size(), 1u);
  EXPECT_EQ(ws.messages()[0].caption, "No bones selected");
  EXPECT_EQ(ws.messages()[0].owner, ed().window.handle);
}

TEST_F(EditorPasses, ZoneSelectionNeedsTheDrawnMesh) {
  // A bone is selected so that the missing mesh is the sole ground for the refusal; no message
  // appears in this case.
  selectBones({1});
  setSelection({0, 0, 0, 0});
  ed().frame.drawMesh = 0;
  EXPECT_EQ(selectByZone(1), 0);
  EXPECT_EQ(selection(), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_TRUE(ws.messages().empty());
}

}  // namespace
