/*
 * Checks how scene::Controller produces a local matrix, either from one fixed matrix or from
 * separate position, rotation and scale key tracks. Setting a key makes the controller animated,
 * and setting a static matrix drops the keys again. Each evaluation also narrows an interval
 * passed by the caller to the span over which the result holds, so values and validity are tested
 * side by side. Points are row vectors multiplied from the left, so the leftmost matrix of a
 * product applies first.
 */
#include "scene/graph/controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using scene::Controller;

constexpr float kPi = std::numbers::pi_v<float>;

void expectNear(const Point3& a, const Point3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(ControllerTest, DefaultIsStaticIdentityWithIdentityFlags) {
  Controller c;
  Interval iv = FOREVER;
  const Matrix3 m = c.localTM(1234, &iv);
  EXPECT_TRUE(c.isStatic());
  EXPECT_EQ(m.GetIdentFlags() & MAT_IDENT, MAT_IDENT);
  EXPECT_EQ(m, Matrix3(true));
  EXPECT_EQ(iv, FOREVER);
}

TEST(ControllerTest, StaticMatrixHoldsAtEveryTime) {
  const Matrix3 local = RotateZMatrix(0.3f) * TransMatrix({1, 2, 3});
  Controller c(local);
  // The two outer times lie one tick inside the ends of the time range. The matrix must come back
  // exactly equal, not merely near, because nothing is interpolated.
  for (TimeValue t : {TIME_NEGINFINITY + 1, -500, 0, 4800, TIME_POSINFINITY - 1}) {
    EXPECT_EQ(c.localTM(t), local);
    EXPECT_EQ(c.validity(t), FOREVER);
  }
}

TEST(ControllerTest, StaticIdentityValuesGetIdentityFlags) {
  Matrix3 values({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});  // flags cleared by Set
  ASSERT_EQ(values.GetIdentFlags(), 0u);
  Controller c(values);
  EXPECT_TRUE(c.localTM(0).IsIdentity());
}

struct PositionCase {
  TimeValue t;
  Point3 expected;
};

class PositionInterpolation : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionInterpolation, LinearBetweenKeysAndEndKeysHold) {
  Controller c;
  c.setPositionKey(400, {30, 0, 0});  // out of order on purpose: tracks stay sorted
  c.setPositionKey(0, {0, 0, 0});
  c.setPositionKey(100, {10, 20, -30});
  // The value is read twice, from the position track alone and from the translation of the
  // composed matrix. With no rotation or scale keys the two must agree.
  expectNear(c.position(GetParam().t), GetParam().expected);
  expectNear(c.localTM(GetParam().t).GetTrans(), GetParam().expected);
}

// Time 250 is halfway between the keys at 100 and 400, so (10,20,-30) and (30,0,0) give
// (20,10,-15). That holds only if the key at 400, which was added first, has been sorted behind
// the others.
INSTANTIATE_TEST_SUITE_P(Keys, PositionInterpolation,
                         testing::Values(PositionCase{-1000, {0, 0, 0}}, PositionCase{0, {0, 0, 0}},
                                         PositionCase{25, {2.5f, 5, -7.5f}}, PositionCase{100, {10, 20, -30}},
                                         PositionCase{250, {20, 10, -15}}, PositionCase{400, {30, 0, 0}},
                                         PositionCase{100000, {30, 0, 0}}));

TEST(ControllerTest, KeyAtAnExistingTimeReplacesIt) {
  Controller c;
  c.setPositionKey(100, {1, 0, 0});
  c.setPositionKey(100, {5, 0, 0});
  ASSERT_EQ(c.positionKeys().size(), 1u);
  expectNear(c.position(100), {5, 0, 0});
}

TEST(ControllerTest, RotationIsSlerpedHalfway) {
  Controller c;
  c.setRotationKey(0, Quat());
  c.setRotationKey(160, QFromAngAxis(kPi / 2, {0, 0, 1}));
  const Point3 x(1, 0, 0);
  const float h = std::sqrt(0.5f);
  // Time 80 is half of 160, so the quarter turn has reached 45 degrees, where cosine and sine are
  // both the square root of 0.5.
  expectNear(x * c.localTM(80), {h, h, 0});
  // A quarter of the way is 22.5 degrees, not a normalised chord blend.
  expectNear(x * c.localTM(40), {std::cos(kPi / 8), std::sin(kPi / 8), 0});
  // Outside the keys the nearest end key holds: no turn before time 0, the full quarter turn after
  // 160.
  expectNear(x * c.localTM(-100), x);
  expectNear(x * c.localTM(1000), {0, 1, 0});
}

TEST(ControllerTest, LocalMatrixScalesThenRotatesThenTranslates) {
  Controller c;
  // The scale is uneven so that a wrong order shows: rotating before scaling would end at (5,1,0),
  // and translating before rotating at (0,7,0).
  c.setScaleKey(0, {2, 1, 1});
  c.setRotationKey(0, QFromAngAxis(kPi / 2, {0, 0, 1}));
  c.setPositionKey(0, {5, 0, 0});
  // (1,0,0) scaled to (2,0,0), turned to (0,2,0), moved to (5,2,0).
  expectNear(Point3(1, 0, 0) * c.localTM(0), {5, 2, 0});
}

TEST(ControllerTest, TracksWithoutKeysAreIdentity) {
  Controller c;
  c.setPositionKey(0, {1, 2, 3});
  expectNear(c.scale(50), {1, 1, 1});
  EXPECT_TRUE(c.rotation(50).IsIdentity());
  expectNear(Point3(1, 1, 1) * c.localTM(50), {2, 3, 4});

  Controller none;
  // A single key is enough to make the controller non-static, even though its value is the
  // identity and the resulting matrix still reports itself as identity.
  none.setRotationKey(0, Quat());
  EXPECT_FALSE(none.isStatic());
  EXPECT_TRUE(none.localTM(0).IsIdentity());
}

TEST(ControllerTest, SetStaticDropsTheKeys) {
  Controller c;
  c.setPositionKey(0, {0, 0, 0});
  c.setPositionKey(100, {10, 0, 0});
  // Had the keys survived, time 50 would still give x = 5 from the position track.
  c.setStatic(TransMatrix({0, 7, 0}));
  EXPECT_TRUE(c.positionKeys().empty());
  expectNear(c.localTM(50).GetTrans(), {0, 7, 0});
  EXPECT_EQ(c.validity(50), FOREVER);
}

struct ValidityCase {
  TimeValue t;
  Interval expected;
};

class ControllerValidity : public testing::TestWithParam<ValidityCase> {};

TEST_P(ControllerValidity, IntersectsTheAnimatedTracks) {
  Controller c;
  // Position moves from 100 to 200 and rotation from 150 to 300. At 120 position alone is moving
  // and at 250 rotation alone, and either is enough to cut validity to that instant. At 100 both
  // tracks still hold their first key, so the earlier end, 100, bounds the result; from 300 on
  // both hold their last.
  c.setPositionKey(100, {0, 0, 0});
  c.setPositionKey(200, {1, 0, 0});
  c.setRotationKey(150, Quat());
  c.setRotationKey(300, QFromAngAxis(1.0f, {1, 0, 0}));
  c.setScaleKey(0, {2, 2, 2});  // one key: constant
  EXPECT_EQ(c.validity(GetParam().t), GetParam().expected);
  Interval narrowed = FOREVER;
  c.localTM(GetParam().t, &narrowed);
  EXPECT_EQ(narrowed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Times, ControllerValidity,
    testing::Values(ValidityCase{50, Interval(TIME_NEGINFINITY, 100)}, ValidityCase{100, Interval(TIME_NEGINFINITY, 100)},
                    ValidityCase{120, Interval(120, 120)}, ValidityCase{250, Interval(250, 250)},
                    ValidityCase{300, Interval(300, TIME_POSINFINITY)},
                    ValidityCase{5000, Interval(300, TIME_POSINFINITY)}));

TEST(ControllerTest, SingleKeyTracksAreValidForever) {
  Controller c;
  c.setPositionKey(100, {1, 0, 0});
  c.setRotationKey(200, QFromAngAxis(1.0f, {0, 1, 0}));
  for (TimeValue t : {0, 100, 150, 200, 900}) EXPECT_EQ(c.validity(t), FOREVER);
}

TEST(ControllerTest, KeyedIdentityValuesKeepIdentityFlags) {
  Controller c;
  c.setPositionKey(0, {0, 0, 0});
  // Two keys of equal value still count as a track, yet the matrix composed between them must be
  // flagged as identity.
  c.setPositionKey(100, {0, 0, 0});
  c.setScaleKey(0, {1, 1, 1});
  EXPECT_EQ(c.localTM(50).GetIdentFlags() & MAT_IDENT, MAT_IDENT);
  // This replaces the key at 100, so at time 50 the position is (0.5,0,0) and the identity must be
  // gone.
  c.setPositionKey(100, {1, 0, 0});
  EXPECT_FALSE(c.localTM(50).IsIdentity());
}

}  // namespace
