// The bone boxes of the editor's snapshot.
#include <gtest/gtest.h>

#include <functional>

#include "support/allocation_watch.h"
#include "deform/floats.h"
#include "editor/snapshot.h"
#include "editor_fixture.h"
#include "scene/graph/helper_objects.h"
#include "support/near.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

// Corner signs and triangles of one box, as the editor's drawing and picking rely on them.
constexpr int SIGNS[8][3] = {{-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1},
                             {+1, +1, -1}, {+1, -1, -1}, {+1, -1, +1}, {+1, +1, +1}};
// Each pair of rows is one side of the box, split along a diagonal. Rows 0 and 1, for example, use
// corners 0 to 3, which all have x sign -1.
constexpr int TRIANGLES[12][3] = {{0, 1, 2}, {2, 3, 0}, {1, 5, 6}, {6, 2, 1}, {2, 6, 7}, {7, 3, 2},
                                  {4, 7, 6}, {6, 5, 4}, {0, 4, 5}, {5, 1, 0}, {0, 3, 7}, {7, 4, 0}};

using SnapshotBones = EditorTest;

TEST_F(SnapshotBones, IdentityFrameCornersFollowTheSignTable) {
  setBones({boxBone("A", {0, 0, 0}, {1, 2, 3})});
  ASSERT_TRUE(captureBoneBoxes());
  ASSERT_TRUE(ed().snapshot.bones);
  EXPECT_EQ(ed().snapshot.bones->vertexCount(), 8);
  EXPECT_EQ(ed().snapshot.bones->faceCount(), 12);
  // Written out by hand, so that one corner is checked without the table: signs -, +, - on
  // half-extents 1, 2, 3 give (-1, 2, -3).
  expectNear(ed().snapshot.bones->vertices[0], {-1, 2, -3});
  for (int c = 0; c < 8; ++c)
    expectNear(ed().snapshot.bones->vertices[c], Point3(SIGNS[c][0] * 1.0f, SIGNS[c][1] * 2.0f, SIGNS[c][2] * 3.0f));
}

TEST_F(SnapshotBones, LaterBonesOwnTheirCornersAndTriangles) {
  setBones({boxBone("A", {0, 0, 0}, {1, 2, 3}), boxBone("B", {10, 20, 30}, {0.5f, 0.5f, 0.5f})});
  ASSERT_TRUE(captureBoneBoxes());
  const EditorMesh& m = *ed().snapshot.bones;
  ASSERT_EQ(m.vertexCount(), 16);
  ASSERT_EQ(m.faceCount(), 24);
  for (int c = 0; c < 8; ++c)
    expectNear(m.vertices[8 + c], Point3(10 + SIGNS[c][0] * 0.5f, 20 + SIGNS[c][1] * 0.5f, 30 + SIGNS[c][2] * 0.5f));
  // Bone b's triangles start at 12 * b and their indices are shifted by 8 * b, so bone 1's first
  // triangle is {8, 9, 10}.
  for (int b = 0; b < 2; ++b)
    for (int k = 0; k < 12; ++k)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(m.faces[12 * b + k][j], TRIANGLES[k][j] + 8 * b) << b << " " << k;
  // The screen data starts cleared, one entry per corner.
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(ed().snapshot.boneOnScreen[c], 0);
    EXPECT_EQ(ed().snapshot.boneScreen[c].x, 0);
    EXPECT_EQ(ed().snapshot.boneScreen[c].y, 0);
  }
}

TEST_F(SnapshotBones, MinimumWidthOfZeroOrBelowIsTakenAsTheFloor) {
  // A flat bone: its z extent comes from the minimum width alone.
  setBones({boxBone("Flat", {0, 0, 0}, {1, 1, 0})});
  // Negative zero compares equal to zero but carries a sign; it too has to end as the positive
  // floor.
  for (float minWidth : {0.0f, -1.0f, -0.0f}) {
    warp->paramBlock->SetValue(PARAM_MIN_WIDTH, 0, minWidth);
    ASSERT_TRUE(captureBoneBoxes());
    // Compared exactly: the bone sits at z = 0, so its corners hold the bare floor value with
    // either sign.
    EXPECT_EQ(ed().snapshot.bones->vertices[0].z, -kFloor1e12) << minWidth;
    EXPECT_EQ(ed().snapshot.bones->vertices[7].z, kFloor1e12) << minWidth;
  }
  warp->paramBlock->SetValue(PARAM_MIN_WIDTH, 0, 0.25f);
  ASSERT_TRUE(captureBoneBoxes());
  EXPECT_FLOAT_EQ(ed().snapshot.bones->vertices[7].z, 0.25f);
}

TEST_F(SnapshotBones, FailsWithoutUsableBones) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"no edited object", [&] { editState().editedWarp = nullptr; }},
      {"no bones", [&] { setBones({}); }},
      {"an empty slot", [&] { setBones({boxBone("A", {0, 0, 0}, {1, 1, 1}), nullptr}); }},
      {"a bone of no kind", [&] { setBones({bone("Loose", {0, 0, 0})}); }},
  };
  for (const Case& c : cases) {
    // Each round first restores a working setup, as the first case leaves editedWarp null, and
    // captures it once. The empty arrays checked below then show that the failed capture cleared
    // them, not that they were never filled.
    editState().editedWarp = warp;
    makeBones(1);
    ASSERT_TRUE(captureBoneBoxes()) << c.what;
    c.arrange();
    EXPECT_FALSE(captureBoneBoxes()) << c.what;
    EXPECT_FALSE(ed().snapshot.bones) << c.what;
    EXPECT_TRUE(ed().snapshot.boneScreen.empty()) << c.what;
    EXPECT_TRUE(ed().snapshot.boneOnScreen.empty()) << c.what;
  }
  // None of these failures may tell the user anything; the allocation failure in the next test
  // does.
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(SnapshotBones, AllocationFailureShowsString72OverTheEditor) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  // 2000 bones have 16000 corners of three floats, 12 bytes each, which makes 192000 bytes and
  // exceeds the limit of 150000 set below.
  makeBones(2000);
  // Opened before memory is refused, so that the message has an editor window as its owner.
  ASSERT_EQ(showEditor(), 1);
  ws.clearMessages();
  {
    // Lives in its own block, so it is gone before the checks below allocate anything.
    AllocationWatch watch;
    // The box corners of 2000 bones take 192000 bytes; nothing else the rebuild asks for comes near.
    watch.refuseFrom(150000);
    EXPECT_FALSE(rebuildScene(true));
  }
  EXPECT_FALSE(ed().snapshot.bones);
  ASSERT_EQ(ws.messages().size(), 1u);
  EXPECT_EQ(ws.messages()[0].caption, "Allocation error");
  EXPECT_EQ(ws.messages()[0].text, "Can't allocate mesh");
  EXPECT_EQ(ws.messages()[0].owner, ed().window.handle);
}

}  // namespace
