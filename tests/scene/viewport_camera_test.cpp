// Where the scene viewport's camera puts world points, and how its views move.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/view/viewport.h"

namespace {

using scene::ViewType;
using scene::Viewport;

// Checks where the viewport's camera puts world points and how panning, zooming, orbiting and
// framing move it. The tests set up a small viewport, adjust its camera and read the result as a
// pixel through pixelOf, as unrounded coordinates through project, or the other way, from a pixel
// to the world, through GetPointOnCP. Pixel x grows to the right and y downwards, so the middle of
// a 200 x 100 window is (100, 50). Front, Top and Left are orthographic and sized by a scale,
// while User is a perspective view sized by its distance.
IPoint3 pixelOf(Viewport& vp, const Point3& world) {
  IPoint3 out{-1, -1, -1};
  // The window keeps its transform between calls, so it is set to the identity first; one left by
  // an earlier call would move the world point.
  vp.window().setTransform(Matrix3(true));
  // A fatal ASSERT cannot stand in a function that returns a value, so a dropped point is recorded
  // as a failure and the caller carries on.
  EXPECT_TRUE(vp.window().transPoint(world, out));
  return out;
}

// A pixel is the middle plus the offset divided by the scale, with y turned over: Front's (10, 0,
// 5) gives x = 100 + 10 / 0.5 = 120 and y = 50 - 5 / 0.5 = 40. The cases with 99, -42 and 7 show
// that depth does not shift the pixel. Left has world -y on its right, so y = -10 lands at x =
// 120.
TEST(ViewportProjection, OrthographicViewsLookAlongTheirAxes) {
  struct Case {
    ViewType type;
    Point3 world;
    int x, y;
  };
  // 200 x 100 pixels, half a unit a pixel, the target in the middle.
  const Case cases[] = {
      {ViewType::Front, {10, 0, 5}, 120, 40},   {ViewType::Front, {10, 99, 5}, 120, 40},
      {ViewType::Front, {-10, 0, -5}, 80, 60},  {ViewType::Top, {10, 5, 0}, 120, 40},
      {ViewType::Top, {10, 5, -42}, 120, 40},   {ViewType::Left, {0, -10, 5}, 120, 40},
      {ViewType::Left, {7, 10, -5}, 80, 60},
  };
  for (const Case& c : cases) {
    Viewport vp(200, 100, c.type);
    vp.camera().setOrthoScale(0.5f);
    const IPoint3 p = pixelOf(vp, c.world);
    EXPECT_EQ(p.x, c.x) << int(c.type);
    EXPECT_EQ(p.y, c.y) << int(c.type);
  }
}

// A smaller z is nearer the viewer. Front looks along +y and Top along -z, so the nearer point has
// the lower y in one and the higher z in the other.
TEST(ViewportProjection, DepthGrowsAwayFromTheViewer) {
  Viewport front(200, 100, ViewType::Front);
  EXPECT_LT(pixelOf(front, {0, -5, 0}).z, pixelOf(front, {0, 5, 0}).z);
  Viewport top(200, 100, ViewType::Top);
  EXPECT_LT(pixelOf(top, {0, 0, 5}).z, pixelOf(top, {0, 0, -5}).z);
}

// transPoint is called directly because pixelOf would reset the transform. The point moves to (30,
// 10, 0), which at one unit a pixel is (100 + 30, 50 - 10).
TEST(ViewportProjection, TheTransformIsAppliedBeforeProjecting) {
  Viewport vp(200, 100, ViewType::Top);
  vp.camera().setOrthoScale(1.0f);
  vp.window().setTransform(TransMatrix(Point3(30, 0, 0)));
  IPoint3 p;
  ASSERT_TRUE(vp.window().transPoint(Point3(0, 10, 0), p));
  EXPECT_EQ(p.x, 130);
  EXPECT_EQ(p.y, 40);
}

TEST(ViewportProjection, TheUserViewShrinksWithDepthAndDropsPointsBehindTheEye) {
  Viewport vp(200, 200, ViewType::User);
  scene::ViewportCamera& cam = vp.camera();
  cam.setDistance(100.0f);
  const IPoint3 centre = pixelOf(vp, cam.target());
  EXPECT_EQ(centre.x, 100);
  EXPECT_EQ(centre.y, 100);
  // The same sideways offset, once at the target's depth and once twice as far.
  const Point3 side = cam.right() * 10.0f;
  // The eye is 100 from the target, so 100 more along forward makes the depth 200 and halves the
  // offset on screen.
  const Point3 far = cam.target() + cam.forward() * 100.0f;
  const int nearOffset = pixelOf(vp, cam.target() + side).x - 100;
  const int farOffset = pixelOf(vp, far + side).x - 100;
  EXPECT_GT(nearOffset, 0);
  EXPECT_NEAR(farOffset, nearOffset / 2.0, 1.0);
  IPoint3 out;
  EXPECT_FALSE(vp.window().transPoint(cam.eye() - cam.forward() * 5.0f, out));
}

TEST(ViewportScale, WorldUnitsPerPixelAreConstantInOrthoAndFollowDepthInPerspective) {
  Viewport top(200, 100, ViewType::Top);
  top.camera().setOrthoScale(0.25f);
  EXPECT_FLOAT_EQ(top.GetScreenScaleFactor({0, 0, 0}), 0.25f);
  EXPECT_FLOAT_EQ(top.GetScreenScaleFactor({500, -300, 80}), 0.25f);

  Viewport user(200, 200, ViewType::User);
  scene::ViewportCamera& cam = user.camera();
  const float atTarget = user.GetScreenScaleFactor(cam.target());
  // One more distance() beyond the target doubles the depth, and with it the world size of a
  // pixel.
  EXPECT_NEAR(user.GetScreenScaleFactor(cam.target() + cam.forward() * cam.distance()), 2 * atTarget, 1e-5f);
  // A unit sideways at the target's depth covers 1 / scale pixels.
  const int px = pixelOf(user, cam.target() + cam.right() * (50 * atTarget)).x;
  EXPECT_NEAR(px, 150, 1);
}

// The coordinate along each view's axis comes out as 0. Left gives a negative y because its
// right-hand side is world -y.
TEST(ViewportConstructionPlane, OrthographicViewsPlaceOnTheirViewPlaneThroughTheOrigin) {
  struct Case {
    ViewType type;
    Point3 expected;
  };
  // Pixel (120, 40) of 200 x 100 at half a unit a pixel: its middle is 20.5
  // pixels right of and 9.5 pixels above the window's middle.
  const Case cases[] = {
      {ViewType::Top, {10.25f, 4.75f, 0}},
      {ViewType::Front, {10.25f, 0, 4.75f}},
      {ViewType::Left, {0, -10.25f, 4.75f}},
  };
  for (const Case& c : cases) {
    Viewport vp(200, 100, c.type);
    vp.camera().setOrthoScale(0.5f);
    const Point3 p = vp.GetPointOnCP({120, 40});
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << int(c.type);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << int(c.type);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << int(c.type);
  }
}

// The ground point is projected again and must land on the pixel it came from, which ties
// GetPointOnCP to transPoint.
TEST(ViewportConstructionPlane, TheUserViewPlacesOnTheGroundUnderTheMouse) {
  Viewport vp(200, 200, ViewType::User);
  vp.camera().setTarget({5, -3, 0});
  const IPoint2 mouse{130, 150};
  const Point3 p = vp.GetPointOnCP(mouse);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  const IPoint3 back = pixelOf(vp, p);
  EXPECT_EQ(back.x, mouse.x);
  EXPECT_EQ(back.y, mouse.y);
}

// With a level camera, the ray through y = 10, far above the middle at 100, climbs and never meets
// the ground ahead. The point is then taken at the target's depth, so its camera z equals
// distance().
TEST(ViewportConstructionPlane, AboveTheHorizonTheUserViewPlacesAtTheTargetsDepth) {
  Viewport vp(200, 200, ViewType::User);
  scene::ViewportCamera& cam = vp.camera();
  cam.orbit(0.0f, -cam.pitch());  // level: the upper half looks at the sky
  const Point3 p = vp.GetPointOnCP({100, 10});
  EXPECT_GT(p.z, 0.0f);
  EXPECT_NEAR(cam.toCamera(p).z, cam.distance(), 1e-3f);
}

// The target starts in the middle at (100, 50), so a pan of (10, -6) must bring it to (110, 44) in
// each view.
TEST(ViewportMoves, PanMovesTheSceneWithTheMouse) {
  for (ViewType type : {ViewType::Front, ViewType::Top, ViewType::Left, ViewType::User}) {
    Viewport vp(200, 100, type);
    const Point3 p = vp.camera().target();
    vp.camera().pan(10.0f, -6.0f);
    Point3 moved;
    ASSERT_TRUE(vp.camera().project(p, moved));
    EXPECT_NEAR(moved.x, 110.0f, 1e-3f) << int(type);
    EXPECT_NEAR(moved.y, 44.0f, 1e-3f) << int(type);
  }
}

// In an orthographic view the scale is divided by the factor: 1 / 2 = 0.5, so 10 units cover 20
// pixels and land at x = 120. In the user view the distance is divided instead.
TEST(ViewportMoves, ZoomMagnifiesByTheFactor) {
  Viewport top(200, 100, ViewType::Top);
  top.camera().setOrthoScale(1.0f);
  top.camera().zoom(2.0f);
  EXPECT_EQ(pixelOf(top, {10, 0, 0}).x, 120);

  Viewport user(200, 100, ViewType::User);
  const float d = user.camera().distance();
  user.camera().zoom(4.0f);
  EXPECT_FLOAT_EQ(user.camera().distance(), d / 4);
  user.camera().zoom(0.0f);
  user.camera().zoom(-1.0f);
  EXPECT_FLOAT_EQ(user.camera().distance(), d / 4) << "factors that are not positive change nothing";
}

TEST(ViewportMoves, OrbitTurnsOnlyTheUserViewAndStopsShortOfThePoles) {
  Viewport user(200, 100, ViewType::User);
  // Ten radians is far past the pole, so the pitch must be held below a right angle; at the pole
  // itself up would lie flat and its z would be 0.
  user.camera().orbit(0.0f, 10.0f);
  EXPECT_LT(user.camera().pitch(), 1.5708f);
  EXPECT_GT(user.camera().up().z, 0.0f);
  EXPECT_NEAR(DotProd(user.camera().up(), user.camera().forward()), 0.0f, 1e-5f);

  Viewport top(200, 100, ViewType::Top);
  top.camera().orbit(1.0f, 1.0f);
  EXPECT_EQ(top.camera().forward(), Point3(0, 0, -1));
}

TEST(ViewportMoves, ZoomExtentsFramesTheBoxInEveryView) {
  const Box3 box(Point3(-5, 40, -1), Point3(15, 48, 3));
  for (ViewType type : {ViewType::Front, ViewType::Top, ViewType::Left, ViewType::User}) {
    Viewport vp(300, 200, type);
    vp.camera().zoomExtents(box);
    // The ranges start inside out, so the first corner sets all four limits.
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the maximum or minimum on x, y and z: i = 5 gives the
      // corner (15, 40, 3).
      const Point3 corner((i & 1) ? box.pmax.x : box.pmin.x, (i & 2) ? box.pmax.y : box.pmin.y,
                          (i & 4) ? box.pmax.z : box.pmin.z);
      const IPoint3 p = pixelOf(vp, corner);
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    EXPECT_GE(minX, 0) << int(type);
    EXPECT_LT(maxX, 300) << int(type);
    EXPECT_GE(minY, 0) << int(type);
    EXPECT_LT(maxY, 200) << int(type);
    // The box fills a good part of the window in at least one direction.
    EXPECT_TRUE(maxX - minX >= 300 * 0.4 || maxY - minY >= 200 * 0.4) << int(type);
    const IPoint3 centre = pixelOf(vp, box.Center());
    EXPECT_NEAR(centre.x, 150, 1) << int(type);
    EXPECT_NEAR(centre.y, 100, 1) << int(type);
  }
}

// Four fifths of 300 is 240 pixels for 40 units, about 0.167 units a pixel; the height needs only
// 10 / 160 = 0.0625, so the width decides.
TEST(ViewportMoves, OrthographicZoomExtentsFillsFourFifthsOfTheLimitingSide) {
  Viewport top(300, 200, ViewType::Top);
  top.camera().zoomExtents(Box3(Point3(0, 0, 0), Point3(40, 10, 0)));
  EXPECT_FLOAT_EQ(top.camera().orthoScale(), 40.0f / 240.0f);
  const float before = top.camera().orthoScale();
  // A default Box3 is empty and gives nothing to frame, so the scale must stay as it was.
  top.camera().zoomExtents(Box3());
  EXPECT_FLOAT_EQ(top.camera().orthoScale(), before);
}

}  // namespace
