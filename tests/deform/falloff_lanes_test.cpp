// The falloff curve on four lanes against the scalar function, bit for bit.
#include "deform/falloff_lanes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "deform/floats.h"
#include "deform/weights.h"

using namespace skelvane;

namespace {

struct Case {
  double distance;
  float scale;
};

// Lanes in eights of one scale; a failure names the first cases that differ.
void expectScalarBits(const std::vector<Case>& cases) {
  int differing = 0;
  for (size_t i = 0; i + 8 <= cases.size(); i += 8) {
    const float scale = cases[i].scale;
    lanes::D8 d;
    for (int k = 0; k < 8; ++k) {
      if (k < 4) d.lo[k] = cases[i + k].distance;
      else d.hi[k - 4] = cases[i + k].distance;
    }
    const lanes::F8 w = lanes::falloffLanes(d, double(kFalloffSlope) / floorBelow(scale, kFloor1e12));
    for (int k = 0; k < 8; ++k) {
      const float expected = static_cast<float>(falloffWeight(cases[i + k].distance, scale));
      if (std::bit_cast<uint32_t>(w[k]) != std::bit_cast<uint32_t>(expected) && differing++ < 5)
        ADD_FAILURE() << "distance " << cases[i + k].distance << " scale " << scale << ": " << w[k]
                      << " against " << expected;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(FalloffLanes, RandomDistancesAndScales) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> distance(-60, 60);
  std::uniform_real_distribution<float> scale(0.05f, 40.0f);
  std::vector<Case> cases;
  for (int i = 0; i < 50000; ++i) {
    const float s = scale(rng);
    for (int k = 0; k < 8; ++k) cases.push_back({distance(rng), s});
  }
  expectScalarBits(cases);
}

// Around the cut at x = 12 outside, the cap at x = -12 inside, the edge d = 0
// and the floor of the scale; zeros of both signs and values that are not finite.
TEST(FalloffLanes, ThresholdsAndSpecialValues) {
  std::vector<Case> cases;
  const float scales[] = {1.0f, 3.1f, 7.3f, 0.0f, -2.0f, 1e-13f, 1e-12f, 5e-12f};
  for (float s : scales) {
    const double edge = 12.0 / (double(kFalloffSlope) / floorBelow(s, kFloor1e12));
    for (double at : {edge, -edge, 0.0, -0.0}) {
      double v = at;
      for (int k = 0; k < 8; ++k) v = std::nextafter(v, -1e300);
      for (int k = 0; k < 16; ++k, v = std::nextafter(v, 1e300)) cases.push_back({v, s});
      while (cases.size() % 8) cases.push_back({v, s});
    }
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (double d : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e308, -1e308, 1e-320})
    cases.push_back({d, 1.0f});
  while (cases.size() % 8) cases.push_back({1.0, 1.0f});
  expectScalarBits(cases);
}

// Weights within a hair of halfway between two floats, where only the exact
// exponential tells which way the weight rounds.
TEST(FalloffLanes, WeightsHalfwayBetweenTwoFloats) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> weight(6.2e-6f, 1.6e5f);
  const float scale = 2.0f;
  const double slope = double(kFalloffSlope) / scale;
  std::vector<Case> cases;
  for (int i = 0; i < 20000; ++i) {
    const float w = weight(rng);
    const double halfway = (double(w) + double(std::nextafter(w, 1e30f))) / 2;
    cases.push_back({-std::log(halfway) / slope, scale});
  }
  expectScalarBits(cases);
}

}  // namespace
