// The influence colour scale and the shading of one pixel with it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/visualise.h"
#include "platform/surface.h"

using namespace skelvane;

namespace {

// One row of the table: the value fed to the scale and the three channels expected back, each 0 to
// 255.
struct ColourCase {
  float v;
  int r, g, b;
};

// The channels follow a square law inside each quarter. For 0.125, half way through the first,
// green is 0.5 * 0.5 * 255 = 63.75, cut to 63. Values below 0 give the blue end and values above 1
// the red end, infinity included.
TEST(InfluenceColour, RunsFromBlueThroughCyanGreenAndYellowToRed) {
  const ColourCase cases[] = {
      {0.0f, 0, 0, 255},
      {-0.0f, 0, 0, 255},
      {-0.5f, 0, 0, 255},
      {0.125f, 0, 63, 255},
      {0.25f, 0, 255, 255},
      {0.375f, 0, 255, 63},
      {0.5f, 0, 255, 0},
      {0.625f, 63, 255, 0},
      {0.75f, 255, 255, 0},
      {0.875f, 255, 63, 0},
      {0.999f, 255, 0, 0},
      {1.0f, 255, 0, 0},
      {7.0f, 255, 0, 0},
      {std::numeric_limits<float>::infinity(), 255, 0, 0},
      // Just past each quarter the next channel starts from the square law's low end.
      {0.2501f, 0, 255, 253},
      {1e-30f, 0, 0, 255},
  };
  for (const ColourCase& c : cases) {
    const InfluenceRgb got = influenceColour(c.v);
    EXPECT_EQ(got.r, c.r) << c.v;
    EXPECT_EQ(got.g, c.g) << c.v;
    EXPECT_EQ(got.b, c.b) << c.v;
  }
}

TEST(InfluenceColour, EveryChannelStaysWithinOneByte) {
  // Runs from -0.1 to 1.1, so both out-of-range sides are swept as well as the scale itself.
  for (int i = -100; i <= 1100; ++i) {
    const InfluenceRgb c = influenceColour(static_cast<float>(i) / 1000.0f);
    for (int channel : {c.r, c.g, c.b}) {
      EXPECT_GE(channel, 0) << i;
      EXPECT_LE(channel, 255) << i;
    }
  }
}

TEST(InfluenceColour, EachQuarterMovesOneChannelMonotonically) {
  // Within a quarter exactly one channel changes, in one direction.
  int previousG = -1, previousB = 256, previousR = -1;
  for (int i = 1; i <= 999; ++i) {
    const float v = static_cast<float>(i) / 1000.0f;
    const InfluenceRgb c = influenceColour(v);
    // The quarter points belong to the lower branch: 250 / 1000 is exactly 0.25, where green has
    // just reached 255 and blue has not begun to fall.
    if (v <= 0.25f) {
      EXPECT_EQ(c.r, 0);
      EXPECT_EQ(c.b, 255);
      // Equal neighbours are allowed, because a step of 0.001 is often too small to change a whole
      // byte.
      EXPECT_GE(c.g, previousG) << v;
      previousG = c.g;
    } else if (v <= 0.5f) {
      EXPECT_EQ(c.r, 0);
      EXPECT_EQ(c.g, 255);
      EXPECT_LE(c.b, previousB) << v;
      previousB = c.b;
    } else if (v <= 0.75f) {
      EXPECT_EQ(c.g, 255);
      EXPECT_EQ(c.b, 0);
      EXPECT_GE(c.r, previousR) << v;
      previousR = c.r;
      // Green is compared twice, rising in the first quarter and falling in the last, so its bound
      // has to be put back to the top before the fall.
      previousG = 256;
    } else {
      EXPECT_EQ(c.r, 255);
      EXPECT_EQ(c.b, 0);
      EXPECT_LE(c.g, previousG) << v;
      previousG = c.g;
    }
  }
}

// Painters made by flat() point at this fixture's surface and depth array, so painters used one
// after another in a test compete for the same pixels.
class ShadePixel : public ::testing::Test {
 protected:
  ShadePixel() : surface(8, 8) {
    // Farther than the depths used here, so the first write to a pixel passes the depth
    // comparison.
    for (float& d : depth) d = 1e20f;
  }
  // A triangle with the same shade, depth and value at every corner.
  InfluencePainter flat(int shade, float z, float value) {
    InfluencePainter p{&surface, depth, 8, {}, 0};
    const int xy[3][2] = {{0, 0}, {0, 7}, {7, 0}};
    for (int k = 0; k < 3; ++k) p.corner[k] = {xy[k][0], xy[k][1], int16_t(shade), z, value};
    // The divisor of the corner weights. Here it is 0 * 0 + 7 * 7 = 49, twice the triangle's area;
    // it must be worked out again if a corner moves.
    p.d = (p.corner[0].y - p.corner[2].y) * (p.corner[1].x - p.corner[0].x) +
          (p.corner[1].y - p.corner[0].y) * (p.corner[2].x - p.corner[0].x);
    return p;
  }
  platform::Surface surface;
  float depth[64];
};

TEST_F(ShadePixel, ScalesTheColourByTheShade) {
  InfluencePainter p = flat(128, 5.0f, 0.5f);
  p.shadePixel(1, 1);
  EXPECT_EQ(surface.pixel(1, 1), platform::rgb(0, 128, 0));
  EXPECT_EQ(depth[1 * 8 + 1], 5.0f);
  InfluencePainter q = flat(255, 5.0f, 0.875f);
  q.shadePixel(2, 1);
  EXPECT_EQ(surface.pixel(2, 1), platform::rgb(255, 63, 0));
  InfluencePainter dark = flat(0, 5.0f, 1.0f);
  dark.shadePixel(3, 1);
  EXPECT_EQ(surface.pixel(3, 1), platform::rgb(0, 0, 0));
  // A black pixel still claims its depth.
  EXPECT_EQ(depth[1 * 8 + 3], 5.0f);
}

TEST_F(ShadePixel, KeepsANearerOrEquallyNearPixel) {
  flat(255, 5.0f, 0.0f).shadePixel(2, 2);
  flat(255, 5.0f, 1.0f).shadePixel(2, 2);
  // Only a strictly smaller depth replaces a pixel, which makes the result depend on drawing order
  // at ties.
  EXPECT_EQ(surface.pixel(2, 2), platform::rgb(0, 0, 255)) << "equal depth: the first stays";
  flat(255, 6.0f, 1.0f).shadePixel(2, 2);
  EXPECT_EQ(surface.pixel(2, 2), platform::rgb(0, 0, 255)) << "farther";
  EXPECT_EQ(depth[2 * 8 + 2], 5.0f);
  flat(255, 4.0f, 1.0f).shadePixel(2, 2);
  EXPECT_EQ(surface.pixel(2, 2), platform::rgb(255, 0, 0)) << "nearer";
  EXPECT_EQ(depth[2 * 8 + 2], 4.0f);
}

TEST_F(ShadePixel, InterpolatesFromTheCornersAndLimitsTheShade) {
  InfluencePainter p = flat(0, 0.0f, 0.0f);
  // Shade 255 and value 1 at corner 1 (0, 7) only; depth 7 there, 0 elsewhere.
  p.corner[1].shade = 255;
  p.corner[1].value = 1.0f;
  p.corner[1].depth = 7.0f;
  // The pixel lies exactly on corner 1, whose weight is 49 / 49 = 1 while the others are 0, so its
  // values come out unmixed.
  p.shadePixel(0, 7);
  EXPECT_EQ(surface.pixel(0, 7), platform::rgb(255, 0, 0));
  EXPECT_EQ(depth[7 * 8 + 0], 7.0f);
}

TEST_F(ShadePixel, LimitsTheShadeOutsideTheExactTriangle) {
  // Shade 255 and value 1 at corner 1, now at (0, 6): one row beyond it the
  // weights give a shade of 297 and a value of 7/6.
  InfluencePainter high = flat(0, 1.0f, 0.0f);
  high.corner[1] = {0, 6, 255, 1.0f, 1.0f};
  // Corner 1 has moved up a row, so flat()'s 49 no longer fits: (6 - 0) * (7 - 0) = 42.
  high.d = 6 * 7;
  surface.setPixel(0, 7, platform::rgb(1, 2, 3));
  high.shadePixel(0, 7);
  EXPECT_EQ(surface.pixel(0, 7), platform::rgb(255, 0, 0));
  // Shade 255 at corner 0 only: beyond the opposite edge the shade is negative.
  InfluencePainter low = flat(0, 1.0f, 0.5f);
  low.corner[0].shade = 255;
  // The expected result is black, so a marker colour goes in first to show that the pixel was
  // really written.
  surface.setPixel(7, 7, platform::rgb(1, 2, 3));
  // At (7, 7) the weights are -1, 1 and 1: the shade comes to -255 and is raised to 0, while depth
  // and value stay 1 and 0.5 because the weights add up to 1.
  low.shadePixel(7, 7);
  EXPECT_EQ(surface.pixel(7, 7), platform::rgb(0, 0, 0));
  EXPECT_EQ(depth[7 * 8 + 7], 1.0f);
}

}  // namespace
