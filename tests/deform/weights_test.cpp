#include "deform/weights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "deform/floats.h"

using namespace skelvane;

namespace {

// A frame with the given axes block (rows of the 3x3), origin and half-extents.
BoneFrame makeFrame(Point3 origin, Point3 half) {
  BoneFrame f;
  initBoneFrame(f);
  f.matrix[0][3] = origin.x;
  f.matrix[1][3] = origin.y;
  f.matrix[2][3] = origin.z;
  f.halfExtent = half;
  return f;
}

TEST(FloatConstants, BitPatternsAreTheDocumentedValues) {
  EXPECT_FLOAT_EQ(kFloor1e12, 1e-12f);
  EXPECT_FLOAT_EQ(kFloor1e8, 1e-8f);
  EXPECT_EQ(kMarginFactor, 0.13f);
  EXPECT_EQ(kFalloffSlope, 3.1f);
  EXPECT_FLOAT_EQ(kWeightFloorRatio, 1.0f / 65000.0f);
}

TEST(FloatFloors, ZeroNegativeTinyAndNaNPatternsTakeTheFloor) {
  struct Case { float in; float out; } cases[] = {
      {0.0f, kFloor1e12},
      {-0.0f, kFloor1e12},  // pattern 0x80000000 is the most negative integer
      {-5.0f, kFloor1e12},
      {1e-20f, kFloor1e12},
      {std::numeric_limits<float>::denorm_min(), kFloor1e12},
      {1e-12f, 1e-12f},
      {0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_EQ(floorBelow(c.in, kFloor1e12), c.out) << c.in;
  EXPECT_EQ(floorNotAbove(kFloor1e8, kFloor1e8), kFloor1e8);
  EXPECT_EQ(floorNotAbove(0.0f, kFloor1e8), kFloor1e8);
  EXPECT_EQ(floorNotAbove(2e-8f, kFloor1e8), 2e-8f);
}

TEST(ZoneDistance, CentreIsMinusTwelve) {
  BoneFrame f = makeFrame({1, 2, 3}, {2, 1, 0.5f});
  EXPECT_EQ(zoneDistance(f, {1, 2, 3}, 0.0f), -12.0);
  EXPECT_EQ(zoneDistance(f, {1, 2, 3}, 5.0f), -12.0);
}

TEST(ZoneDistance, SurfaceIsZeroAtStrengthZeroAndMarginMovesIt) {
  BoneFrame f = makeFrame({0, 0, 0}, {2, 1, 0.5f});
  for (Point3 p : {Point3(2, 0, 0), Point3(0, -1, 0), Point3(0, 0, 0.5f)})
    EXPECT_NEAR(zoneDistance(f, p, 0.0f), 0.0, 1e-6);
  // Outside along x by one unit: distance r - r/e = 3 - 2.
  EXPECT_NEAR(zoneDistance(f, {3, 0, 0}, 0.0f), 1.0, 1e-6);
  // Strength 1 widens the zone by 0.13 × the frame size (4).
  const double margin = double(4.0f * (1.0f * kMarginFactor));
  EXPECT_NEAR(zoneDistance(f, {2, 0, 0}, 1.0f), -margin, 1e-6);
  // Negative strengths count as zero.
  EXPECT_EQ(zoneDistance(f, {3, 0, 0}, -2.0f), zoneDistance(f, {3, 0, 0}, 0.0f));
}

TEST(ZoneDistance, DegenerateEllipsoidUsesTheHugeFactor) {
  // A minute zone: the surface lies 1e-30 from the centre, the distance is nearly r.
  BoneFrame tiny = makeFrame({0, 0, 0}, {1e-30f, 1e-30f, 1e-30f});
  EXPECT_NEAR(zoneDistance(tiny, {1e-6f, 0, 0}, 0.0f), 1e-6, 1e-12);
  // A vast zone: r/e would be 1e30; the distance to the surface is capped at r·1e12.
  BoneFrame wide = makeFrame({0, 0, 0}, {1e30f, 1e30f, 1e30f});
  const double r = 1.0;
  // r·1e-12 >= e (e = 1e-30): s = r·1e12, far inside.
  EXPECT_NEAR(zoneDistance(wide, {1, 0, 0}, 0.0f), r - r * 1e12, 1.0);
}

TEST(FalloffWeight, CurveAndCutOffs) {
  const float scale = 3.1f;  // x == d
  EXPECT_DOUBLE_EQ(falloffWeight(0.0, scale), 1.0);
  EXPECT_DOUBLE_EQ(falloffWeight(1.0, scale), std::exp(-double(kFalloffSlope) / scale));
  // Outside: at and beyond x = 12 the weight is exactly 0.
  EXPECT_EQ(falloffWeight(12.0, scale), 0.0);
  EXPECT_EQ(falloffWeight(100.0, scale), 0.0);
  EXPECT_GT(falloffWeight(11.999, scale), 6e-6);
  // Inside: at and beyond x = -12 the weight is e^12.
  EXPECT_DOUBLE_EQ(falloffWeight(-12.0, scale), std::exp(12.0));
  EXPECT_DOUBLE_EQ(falloffWeight(-1e6, scale), std::exp(12.0));
  EXPECT_NEAR(falloffWeight(-12.0, scale), 162754.79, 0.01);
}

TEST(FalloffWeight, TinyZeroAndNegativeScalesUseTheFloor) {
  // With scale 1e-12 any positive distance is far beyond the cut-off.
  for (float s : {0.0f, -1.0f, 1e-30f}) {
    EXPECT_EQ(falloffWeight(1e-9, s), 0.0) << s;
    EXPECT_DOUBLE_EQ(falloffWeight(-1e-9, s), std::exp(12.0)) << s;
  }
}

TEST(BoneWeight, CentreOfAZoneGivesTheCappedOrScaledWeight) {
  BoneFrame f = makeFrame({0, 0, 0}, {1, 1, 1});
  // Distance -12: x = -37.2/scale. Scale at most 3.1 caps at e^12.
  EXPECT_DOUBLE_EQ(boneWeight(f, {0, 0, 0}, 3.1f, 0.0f), std::exp(12.0));
  const float scale = 10.0f;
  EXPECT_DOUBLE_EQ(boneWeight(f, {0, 0, 0}, scale, 0.0f), std::exp(double(kFalloffSlope) / scale * 12.0));
}

}  // namespace
