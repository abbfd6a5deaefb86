// The skeleton icon's bounding boxes, hit test and snap.
#include <gtest/gtest.h>

#include <numbers>

#include "recording_viewport.h"
#include "scene/view/viewport.h"
#include "support/near.h"
#include "support/warp_fixture.h"

namespace {

using IconGeometry = WarpTest;

TEST_F(IconGeometry, TheLocalBoxRunsBetweenTheTips) {
  warpNode->setLocalTM(TransMatrix(Point3(100, 0, 0)));
  // The box starts far too large, so a call that only enlarged it would fail. The node's move by
  // 100 must not show in a local box.
  Box3 box(Point3(-1000, -1000, -1000), Point3(1000, 1000, 1000));
  warp->GetLocalBoundBox(0, warpNode, nullptr, box);
  EXPECT_EQ(box.pmin, Point3(-0.650718f, -0.648582f, -0.633534f));
  EXPECT_EQ(box.pmax, Point3(0.646212f, 0.648348f, 0.663395f));
}

TEST_F(IconGeometry, TheWorldBoxHoldsTheLocalBoxsCornersInTheNodesTransformation) {
  // Doubled, a quarter turn about Z (x becomes y, y becomes -x), then moved.
  Matrix3 tm = ScaleMatrix(Point3(2, 2, 2));
  tm.RotateZ(std::numbers::pi_v<float> / 2);
  tm.Translate(Point3(10, 20, 30));
  warpNode->setLocalTM(tm);
  Box3 box(Point3(-1000, -1000, -1000), Point3(1000, 1000, 1000));
  warp->GetWorldBoundBox(0, warpNode, nullptr, box);
  // The turn makes world x equal to 10 - 2y, so the lower x comes from the largest local y,
  // 0.648348. World y is 20 + 2x and takes its lower end from the smallest local x.
  expectNear(box.pmin, Point3(10 - 2 * 0.648348f, 20 - 2 * 0.650718f, 30 - 2 * 0.633534f));
  expectNear(box.pmax, Point3(10 + 2 * 0.648582f, 20 + 2 * 0.646212f, 30 + 2 * 0.663395f));
}

// A top view at a unit a hundred pixels: the icon's node at world (1, 0),
// so the tip of bone 0, (0.646212, 0.03276), lies on pixel (364, 96).
class IconInTopView : public WarpTest {
 protected:
  IconInTopView() : vp(400, 200, scene::ViewType::Top) {
    vp.camera().setOrthoScale(0.01f);
    warpNode->setLocalTM(TransMatrix(Point3(1, 0, 0)));
  }
  scene::Viewport vp;
};

TEST_F(IconInTopView, APointHitsNearAnEdgeOfTheIconAndMissesFarAway) {
  // Three pixels right of the tip is within the pick size of 4; five pixels, below, is not.
  IPoint2 nearTip{367, 96};
  EXPECT_TRUE(warp->HitTest(0, warpNode, HITTYPE_POINT, 1, 0, &nearTip, &vp));
  IPoint2 justBeyond{369, 96};
  EXPECT_FALSE(warp->HitTest(0, warpNode, HITTYPE_POINT, 1, 0, &justBeyond, &vp));
  IPoint2 far{350, 20};
  EXPECT_FALSE(warp->HitTest(0, warpNode, HITTYPE_POINT, 1, 0, &far, &vp));
}

// The icon covers about columns 234 to 364 and rows 35 to 164. The first box encloses all of that;
// the second ends at column 300 and counts only when crossing, the fourth argument, is set.
TEST_F(IconInTopView, ABoxHoldingTheIconHitsItWithoutCrossing) {
  IPoint2 around[2] = {{230, 30}, {370, 170}};
  EXPECT_TRUE(warp->HitTest(0, warpNode, HITTYPE_BOX, 0, 0, around, &vp));
  IPoint2 half[2] = {{230, 30}, {300, 170}};
  EXPECT_FALSE(warp->HitTest(0, warpNode, HITTYPE_BOX, 0, 0, half, &vp));
  EXPECT_TRUE(warp->HitTest(0, warpNode, HITTYPE_BOX, 1, 0, half, &vp));
}

TEST_F(IconGeometry, TheHitRegionHasAPickSizeOfFourAndTheAbortBitPassesThrough) {
  RecordingViewport vp;
  IPoint2 p{7, 9};
  // The window now reports a hit at every check, so the number of lines drawn tells when the mesh
  // stopped.
  vp.gw.answer = true;
  EXPECT_TRUE(warp->HitTest(0, warpNode, HITTYPE_POINT, 1, HIT_ABORTONHIT | 0x1, &p, &vp));
  ASSERT_EQ(vp.gw.regions.size(), 1u);
  EXPECT_EQ(vp.gw.regions[0].type, POINT_RGN);
  EXPECT_EQ(vp.gw.regions[0].epsilon, 4);
  EXPECT_EQ(vp.gw.regions[0].pt.x, 7);
  EXPECT_EQ(vp.gw.regions[0].pt.y, 9);
  // With the abort bit the mesh stops at the first line that hits.
  EXPECT_EQ(vp.gw.lines.size(), 1u);

  RecordingViewport all;
  all.gw.answer = true;
  warp->HitTest(0, warpNode, HITTYPE_POINT, 1, 0, &p, &all);
  // Without the abort bit all 72 faces are drawn even though the first already hits.
  EXPECT_EQ(all.gw.lines.size(), 72u);
}

TEST_F(IconInTopView, SnapFindsTheTipUnderTheMouseInWorldSpace) {
  SnapInfo snap;
  snap.strength = 8;
  // The mouse is 2 columns and 3 rows from the tip, about 3.6 pixels, within the strength of 8.
  IPoint2 mouse{362, 99};
  warp->Snap(0, warpNode, &snap, &mouse, &vp);
  ASSERT_TRUE(snap.found);
  expectNear(snap.bestWorld, Point3(1.646212f, 0.03276f, 0.01493f), 1e-6f);
  EXPECT_EQ(snap.bestScreen.x, 364);
  EXPECT_EQ(snap.bestScreen.y, 96);

  SnapInfo missed;
  missed.strength = 8;
  // The icon's top is near row 35, 15 rows away, so no vertex is within reach.
  IPoint2 far{350, 20};
  warp->Snap(0, warpNode, &missed, &far, &vp);
  EXPECT_FALSE(missed.found);
}

}  // namespace
