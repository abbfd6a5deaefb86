// Picking a bone by its box's edges on screen, and the status line naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "deform/influence.h"
#include "editor/modes.h"
#include "editor/selection.h"
#include "editor_fixture.h"

using namespace skelvane;

namespace {

struct SegmentCase {
  ScreenPoint p, a, b;
  bool near;
};

// Tolerance 4 throughout.
const SegmentCase SEGMENT_CASES[] = {
    {{0, 0}, {0, 0}, {20, 0}, true},     // on an end
    {{-4, 0}, {0, 0}, {20, 0}, true},    // exactly r beyond A
    {{-3, -3}, {0, 0}, {20, 0}, false},  // beyond A, outside the circle
    {{24, 0}, {20, 0}, {0, 0}, true},    // exactly r beyond A, segment reversed
    {{25, 0}, {0, 0}, {20, 0}, false},   // beyond B
    {{10, 0}, {0, 0}, {20, 0}, true},    // on the segment: h = 0
    {{10, 4}, {0, 0}, {20, 0}, true},    // exactly r off the middle: 6400 / 80 = 80
    {{10, -5}, {0, 0}, {20, 0}, false},  // 6400 / 100 = 64 < 100
    {{7, 3}, {0, 0}, {10, 10}, true},    // 2.83 off a diagonal
    {{8, 2}, {0, 0}, {10, 10}, false},   // 4.24 off it: 3200 / 60 = 53 < 60
    // Exactly r off a short segment, near A: |dB|² = 32 exceeds |e|² = 25, so
    // the test refuses what the mirrored point near B passes.
    {{1, 4}, {0, 0}, {5, 0}, false},
    {{4, 4}, {0, 0}, {5, 0}, true},
    {{3, 3}, {3, 3}, {3, 3}, true},  // a point segment
    {{3, 8}, {3, 3}, {3, 3}, false},
};

TEST(NearSegment, AnswersTheTableOfPoints) {
  for (const SegmentCase& c : SEGMENT_CASES)
    EXPECT_EQ(nearSegment(c.p, c.a, c.b, 4), c.near)
        << "P(" << c.p.x << "," << c.p.y << ") A(" << c.a.x << "," << c.a.y << ") B(" << c.b.x << "," << c.b.y << ")";
}

TEST(NearSegment, FarPointsDoNotOverflow) {
  EXPECT_TRUE(nearSegment({50000, 3}, {0, 0}, {100000, 0}, 4));
  EXPECT_FALSE(nearSegment({50000, 5}, {0, 0}, {100000, 0}, 4));
}

class BonePick : public EditorTest {
 protected:
  void SetUp() override {
    makeBones(2);
    ASSERT_EQ(showEditor(), 1);
    ASSERT_EQ(ed().snapshot.bones->faceCount(), 24);
    std::fill(ed().snapshot.boneOnScreen.begin(), ed().snapshot.boneOnScreen.data() + 16, 0);
  }
  // Only bone 1's first triangle (its corners 0, 1, 2) has every corner on screen.
  void placeTriangle(ScreenPoint a, ScreenPoint b, ScreenPoint c) {
    const int* corner = ed().snapshot.bones->faces[12];
    const ScreenPoint points[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
      ed().snapshot.boneScreen[corner[k]] = points[k];
      ed().snapshot.boneOnScreen[corner[k]] = 1;
    }
  }
};

TEST_F(BonePick, FindsTheBoneByTheFirstTwoEdgesOfAFacingTriangle) {
  placeTriangle({100, 100}, {140, 100}, {100, 60});
  EXPECT_EQ(pickBone(120, 103), 1);  // A-B
  EXPECT_EQ(pickBone(120, 80), 1);   // B-C
  EXPECT_EQ(pickBone(97, 80), -1);   // C-A is not an edge that picks
  EXPECT_EQ(pickBone(110, 90), -1);  // inside, away from every edge
}

TEST_F(BonePick, SkipsATriangleFacingAway) {
  placeTriangle({100, 100}, {140, 100}, {100, 140});
  EXPECT_EQ(pickBone(120, 100), -1);
}

TEST_F(BonePick, SkipsATriangleWithACornerOffScreen) {
  placeTriangle({100, 100}, {140, 100}, {100, 60});
  ed().snapshot.boneOnScreen[ed().snapshot.bones->faces[12][2]] = 0;
  EXPECT_EQ(pickBone(120, 100), -1);
}

class HotBoneStatus : public EditorTest {
 protected:
  void SetUp() override {
    makeBones(2);
    ASSERT_EQ(showEditor(), 1);
  }
};

TEST_F(HotBoneStatus, NamesTheBoneWithItsFalloffInPercentAndItsStrength) {
  BoneInfluence* r = record(bones()[1]);
  r->falloff = 0.25f;
  r->strength = 1.5f;
  ed().input.hotBone = 1;
  showHotBone();
  EXPECT_EQ(statusText(), "Bone1  Falloff=25  Strength=1.5");
}

TEST_F(HotBoneStatus, ShowsValuesBelowTheFloorAsZero) {
  BoneInfluence* r = record(bones()[0]);
  r->falloff = -2.0f;
  r->strength = 5e-9f;
  ed().input.hotBone = 0;
  showHotBone();
  EXPECT_EQ(statusText(), "Bone0  Falloff=0  Strength=0");
}

TEST_F(HotBoneStatus, ABoneWithoutARecordShowsTheDefaults) {
  releaseEntry(warp->influence.get(), 0);
  ed().input.hotBone = 0;
  showHotBone();
  EXPECT_EQ(statusText(), "Bone0  Falloff=100  Strength=1");
}

TEST_F(HotBoneStatus, WithoutAHotBoneShowsThePickToolsPrompt) {
  const struct {
    EditorMode mode;
    const char* text;
  } cases[] = {
      {EditorMode::PickEditBone, "Left-click a bone to edit influence. Right-click to cancel"},
      {EditorMode::PickVisualiseBone, "Left-click a bone to visualize influence. Right-click to cancel"},
      {EditorMode::PickSelectUnlinked, "Left-click a bone to select unlinked (Shift=only). Right click to cancel"},
      {EditorMode::PickDeselectUnlinked, "Left-click a bone to deselect unlinked (Shift=only). Right click to cancel"},
      {EditorMode::Idle, " "},
      {EditorMode::RegionDrag, " "},
  };
  for (const auto& c : cases) {
    ed().input.mode = c.mode;
    for (int hot : {-1, -2, 2}) {
      ed().input.hotBone = hot;
      showHotBone();
      EXPECT_EQ(statusText(), c.text) << static_cast<int>(c.mode) << " hot " << hot;
    }
  }
}

}  // namespace
