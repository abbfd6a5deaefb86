// The scene viewport's graphics window: lines drawn into its surface, cut to
// the window and the near depth, and hit tests against point, box and circle
// regions.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "scene/view/viewport.h"

namespace {

using scene::ViewType;
using scene::Viewport;

using Pixels = std::set<std::pair<int, int>>;

Pixels pixelsOf(const platform::Surface& s, platform::Colour c) {
  Pixels found;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) == c) found.insert({x, y});
  return found;
}

// A top view of 40 x 30 pixels, one world unit a pixel: world (x, y) lies
// on pixel (20 + x, 15 - y).
class TopWindow : public ::testing::Test {
 protected:
  TopWindow() : vp(40, 30, ViewType::Top) {
    vp.camera().setOrthoScale(1.0f);
    vp.window().setColor(LINE_COLOR, 1.0f, 0.0f, 0.0f);
  }
  void line(Point3 a, Point3 b) {
    const Point3 pts[2] = {a, b};
    vp.window().polyline(2, pts, false);
  }
  Pixels red() { return pixelsOf(vp.surface(), platform::rgb(255, 0, 0)); }

  Viewport vp;
};

TEST_F(TopWindow, ALineLightsItsPixelsBothEndsIncluded) {
  line({-5, 0.5f, 0}, {5.5f, 0.5f, 0});
  Pixels expected;
  for (int x = 15; x <= 25; ++x) expected.insert({x, 14});
  EXPECT_EQ(red(), expected);
}

TEST_F(TopWindow, AClosedPolylineJoinsItsLastPointToItsFirst) {
  const Point3 square[4] = {{-2.5f, 2.5f, 0}, {2.5f, 2.5f, 0}, {2.5f, -1.5f, 0}, {-2.5f, -1.5f, 0}};
  vp.window().polyline(4, square, true);
  Pixels expected;
  for (int x = 17; x <= 22; ++x) expected.insert({x, 12}), expected.insert({x, 16});
  for (int y = 12; y <= 16; ++y) expected.insert({17, y}), expected.insert({22, y});
  EXPECT_EQ(red(), expected);
}

TEST_F(TopWindow, LinesAreCutToTheWindowAndToTheClippingRectangle) {
  line({-1e6f, 0.5f, 0}, {1e6f, 0.5f, 0});
  EXPECT_EQ(red().size(), 40u) << "the whole row, whatever the line's length";

  vp.surface().fillRect({0, 0, 40, 30}, 0);
  const GwRect clip{18, 0, 21, 29};
  vp.window().setClipRect(&clip);
  line({-1e6f, 0.5f, 0}, {1e6f, 0.5f, 0});
  EXPECT_EQ(red(), (Pixels{{18, 14}, {19, 14}, {20, 14}, {21, 14}}));
  vp.window().setClipRect(nullptr);
}

TEST_F(TopWindow, TheLineColourBecomesThePixelColour) {
  vp.window().setColor(LINE_COLOR, 0.7f, 0.0f, 0.0f);
  line({0.5f, 0.5f, 0}, {0.5f, 0.5f, 0});
  EXPECT_EQ(vp.surface().pixel(20, 14), platform::rgb(179, 0, 0));
}

TEST(UserWindow, LinesBehindTheEyeAreDroppedAndLinesThroughItAreCut) {
  Viewport vp(100, 100, ViewType::User);
  vp.window().setColor(LINE_COLOR, 1, 1, 1);
  const scene::ViewportCamera& cam = vp.camera();
  const Point3 behind = cam.eye() - cam.forward() * 50.0f;
  const Point3 pts[2] = {behind, behind + cam.right() * 20.0f};
  vp.window().polyline(2, pts, false);
  EXPECT_TRUE(pixelsOf(vp.surface(), 0xFFFFFF).empty());

  // From behind the eye to the target: what shows runs from the edge of the
  // window to the middle.
  const Point3 through[2] = {behind + cam.up() * -10.0f, cam.target()};
  vp.window().polyline(2, through, false);
  const Pixels lit = pixelsOf(vp.surface(), 0xFFFFFF);
  ASSERT_FALSE(lit.empty());
  EXPECT_TRUE(lit.count({50, 50}));
}

// Hits against the line from world (-10, 0.5) to (10, 0.5): pixels (10, 14)
// to (30, 14).
class TopHits : public TopWindow {
 protected:
  bool hit(int type, int crossing, std::vector<IPoint2> pts, int epsilon = 4) {
    HitRegion hr;
    pts.resize(2);
    MakeHitRegion(hr, type, crossing, epsilon, pts.data());
    vp.window().setHitRegion(&hr);
    vp.window().clearHitCode();
    line({-10, 0.5f, 0}, {10, 0.5f, 0});
    const bool result = vp.window().checkHitCode();
    vp.window().setHitRegion(nullptr);
    return result;
  }
};

TEST_F(TopHits, APointHitsWithinItsEpsilonAndReportsTheDistance) {
  EXPECT_TRUE(hit(HITTYPE_POINT, 1, {{20, 18}}));
  EXPECT_EQ(vp.window().getHitDistance(), 4u);
  EXPECT_FALSE(hit(HITTYPE_POINT, 1, {{20, 19}}));
  EXPECT_TRUE(hit(HITTYPE_POINT, 1, {{33, 14}}));
  EXPECT_EQ(vp.window().getHitDistance(), 3u);
  EXPECT_FALSE(hit(HITTYPE_POINT, 1, {{35, 14}}));
  EXPECT_TRUE(red().empty()) << "nothing is drawn while hit testing";
}

TEST_F(TopHits, BoxesAndCirclesHitByCrossingOrByHoldingTheWhole) {
  struct Case {
    int type, crossing;
    IPoint2 a, b;
    bool hit;
  };
  const Case cases[] = {
      {HITTYPE_BOX, 1, {25, 10}, {35, 20}, true},   // holds the right end
      {HITTYPE_BOX, 1, {15, 10}, {18, 20}, true},   // crosses the middle
      {HITTYPE_BOX, 1, {15, 15}, {18, 20}, false},  // below it
      {HITTYPE_BOX, 0, {15, 10}, {18, 20}, false},  // crossing is not enough
      {HITTYPE_BOX, 0, {9, 13}, {31, 15}, true},    // holds all of it
      {HITTYPE_BOX, 0, {10, 13}, {29, 15}, false},  // the right end sticks out
      {HITTYPE_CIRCLE, 1, {20, 18}, {20, 22}, true},
      {HITTYPE_CIRCLE, 1, {20, 19}, {20, 23}, false},
      {HITTYPE_CIRCLE, 0, {20, 14}, {20, 24}, true},   // the ends lie on the circle
      {HITTYPE_CIRCLE, 0, {20, 14}, {20, 23}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hit(c.type, c.crossing, {c.a, c.b}), c.hit)
        << "type " << c.type << " crossing " << c.crossing << " (" << c.a.x << ", " << c.a.y << ") (" << c.b.x
        << ", " << c.b.y << ")";
  }
}

TEST_F(TopHits, SettingARegionMarksThePickInTheLimits) {
  HitRegion hr;
  vp.window().setHitRegion(&hr);
  EXPECT_TRUE(vp.window().getRndLimits() & GW_PICK);
  vp.window().setHitRegion(nullptr);
  EXPECT_FALSE(vp.window().getRndLimits() & GW_PICK);
}

}  // namespace
