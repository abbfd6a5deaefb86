// Projection through a view: view coordinates, screen points and region codes.
#include <gtest/gtest.h>

#include "editor/camera.h"
#include "editor/drawing.h"

using namespace skelvane;

namespace {

// 128 x 96 pixels, one world unit per pixel: out.x = 64 + x, out.y = 48 - z.
EditorView unitView() {
  EditorView v;
  setView(v, 128, 96, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 128.0f, 1.0f);
  return v;
}

struct RegionCase {
  float outX, outY;
  int region;
  bool onScreen;
};

// A region code is the x band plus 8 times the y band. X bands 2 to 4 and y bands 1 to 3 count,
// from 2 + 8 = 10 to 4 + 24 = 28. The range alone is not enough: 13 = 5 + 8 lies in it, but its x
// band is 5.
bool onScreen(int region) { return region >= 10 && region <= 28 && region % 8 >= 2 && region % 8 <= 4; }

TEST(Projection, RegionCodesClassifyAgainstTheGuardBand) {
  // Margin 4: x bands at -512, 0, 128, 640; y bands at -384, 0, 96, 480.
  const RegionCase cases[] = {
      {-0.5f, 10, 2 + 16, true},  // below zero: the left band
      {0, 10, 3 + 16, true},      // zero is inside
      {127.999f, 10, 3 + 16, true},  {128, 10, 4 + 16, true},
      {639.999f, 10, 4 + 16, true},  // 5 widths less a little
      {640, 10, 5 + 16, false},      // 5 widths: too far right
      {-512, 10, 2 + 16, true},      {-512.001f, 10, 1 + 16, false},
      {10, -0.5f, 3 + 8, true},      {10, 0, 3 + 16, true},
      {10, 96, 3 + 24, true},        {10, 479.999f, 3 + 24, true},
      {10, 480, 3 + 32, false},      {10, -384, 3 + 8, true},
      {10, -384.001f, 3 + 0, false}, {-600, -400, 1 + 0, false},
      {700, 500, 5 + 32, false},
  };
  const EditorView v = unitView();
  for (const RegionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outX << ", " << c.outY);
    Point3 out;
    ScreenPoint p{-7, -7};
    // Inverts unitView's mapping, so that cases can be given in pixels: outX -0.5 becomes world x
    // -64.5. World y is the depth here and comes back as out.z.
    const int region = projectToScreen(v, {c.outX - 64.0f, 3.0f, 48.0f - c.outY}, out, &p, 4);
    EXPECT_NEAR(out.x, c.outX, 1e-4);
    EXPECT_NEAR(out.y, c.outY, 1e-4);
    EXPECT_FLOAT_EQ(out.z, 3.0f);
    EXPECT_EQ(region, c.region);
    EXPECT_EQ(onScreen(region), c.onScreen);
    // Truncated toward zero: -0.5 gives 0.
    EXPECT_EQ(p.x, static_cast<int>(out.x));
    EXPECT_EQ(p.y, static_cast<int>(out.y));
  }
}

// 19 is 3 + 16, the code of a point inside the view, although this one is beyond both guard bands.
// Without a screen point the position is not classified, but the view coordinates are still
// written.
TEST(Projection, WithoutAScreenPointTheResultIs19) {
  Point3 out;
  EXPECT_EQ(projectToScreen(unitView(), {1000, 5, 1000}, out, nullptr, 4), 19);
  EXPECT_FLOAT_EQ(out.x, 1064.0f);
  EXPECT_FLOAT_EQ(out.y, -952.0f);
  EXPECT_FLOAT_EQ(out.z, 5.0f);
}

// The limit works for each axis separately: the other coordinate is still written, 48 - 10 = 38
// first and 64 - 20 = 44 below. A -7 marks a coordinate left untouched.
TEST(Projection, CoordinatesOf1e8OrMoreAreNotWritten) {
  Point3 out;
  ScreenPoint p{-7, -7};
  EXPECT_EQ(projectToScreen(unitView(), {2e8f, 0, 10}, out, &p, 4), 5 + 16);
  EXPECT_EQ(p.x, -7);
  EXPECT_EQ(p.y, 38);
  p = {-7, -7};
  projectToScreen(unitView(), {-20, 0, -2e8f}, out, &p, 4);
  EXPECT_EQ(p.x, 44);
  EXPECT_EQ(p.y, -7);
}

TEST(Projection, TheEyeProjectsToTheCentreTruncated) {
  EditorView v;
  const Point3 corner(-1, 2, -3);
  setView(v, 385, 425, corner, {-1, -1, -1}, {0, 0, 1}, 7.0f, 1.0f);
  Point3 out;
  ScreenPoint p{};
  EXPECT_TRUE(onScreen(projectToScreen(v, corner, out, &p, 4)));
  EXPECT_EQ(p.x, 192);
  EXPECT_EQ(p.y, 212);
}

// 200 pixels over 4 units give 50 per unit. Scaled by the height, one unit of z would be 25 pixels
// and p.y 25 instead of 50 - 50 = 0.
TEST(Projection, BothAxesUseTheWidthForTheScale) {
  EditorView v;
  setView(v, 200, 100, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 4.0f, 1.0f);
  Point3 out;
  ScreenPoint p{};
  // One world unit is 50 pixels both ways.
  projectToScreen(v, {1, 0, 1}, out, &p, 4);
  EXPECT_EQ(p.x, 150);
  EXPECT_EQ(p.y, 0);
}

}  // namespace
