/*
 * Splits matrices with decomp_affine into a translation t, a sign f, a rotation q and a stretch by
 * factors k along axes turned by u, and checks the parts. StretchMatrix and Recompose build
 * matrices back from parts, so a split is judged by the matrix it stands for as well as by its
 * values. Points are row vectors, so the left factor of a product acts first. Many pairs of u and
 * k describe one stretch, and several tests pin down that the pair with the smallest turn comes
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "geometry_near.h"
#include "host/decomp.h"
#include "host/matrix3.h"
#include "host/quat.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

AffineParts Decompose(const Matrix3& m) {
  AffineParts parts;
  decomp_affine(m, &parts);
  return parts;
}

// Scaling the identity leaves the stretch alone: turn into the axes of u, scale by k, turn back.
Matrix3 StretchMatrix(const Point3& k, const Quat& u) {
  Matrix3 s(true);
  ApplyScaling(s, ScaleValue(k, u));
  return s;
}

// Stretch first, then the sign, the rotation and the translation.
Matrix3 Recompose(const AffineParts& p) {
  // The sign is a uniform scale, so its place among the stretch and the rotation does not matter;
  // f = -1 makes the determinant negative, since (-1)^3 = -1.
  return StretchMatrix(p.k, p.u) * ScaleMatrix({p.f, p.f, p.f}) * p.q.ToMatrix() * TransMatrix(p.t);
}

// Uses the three axis rows and ignores the translation. A product of two floats is exact in
// double, so the dependent rows of the rank-one case give 0 and not a stray sign.
double Det(const Matrix3& m) {
  const Point3 a = m.GetRow(0), b = m.GetRow(1), c = m.GetRow(2);
  return double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
         double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
         double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
}

float QuatLength(const Quat& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

const Matrix3 kTurn = RotateXMatrix(0.4f) * RotateZMatrix(1.3f) * RotateYMatrix(-0.6f);

struct DecompCase {
  std::string name;
  Matrix3 m;
};

std::vector<DecompCase> DecompCases() {
  const Matrix3 tilt = QFromAngAxis(0.7f, {1, -1, 2}).ToMatrix();
  Matrix3 tilt_t = tilt;
  // Row i takes column i of tilt. The transpose of a rotation is its inverse, so tilt_t * scale *
  // tilt below stretches by 1, 2 and 4 along the rows of tilt.
  for (int i = 0; i < 3; ++i)
    tilt_t.SetRow(i, {tilt(0, i), tilt(1, i), tilt(2, i)});
  return {
      {"identity", Matrix3(true)},
      {"pure translation", TransMatrix({1, -2, 3})},
      {"rotation", kTurn * TransMatrix({4, 0, -1})},
      {"rotation times non-uniform scale", ScaleMatrix({2, 0.5f, 3}) * kTurn * TransMatrix({7, 8, 9})},
      {"one negative scale", ScaleMatrix({-2, 1, 3}) * kTurn * TransMatrix({0, 1, 0})},
      {"all scales negative", ScaleMatrix({-1, -2, -3}) * kTurn},
      {"uniform scale", ScaleMatrix({2.5f, 2.5f, 2.5f}) * kTurn},
      {"two equal scales", ScaleMatrix({2, 2, 5}) * kTurn},
      {"stretch along tilted axes", tilt_t * ScaleMatrix({1, 2, 4}) * tilt * kTurn},
      {"shear", Matrix3({1, 0.6f, 0}, {0, 1, 0}, {0, 0.3f, 1}, {0, 0, 0}) * RotateZMatrix(0.5f) *
                    TransMatrix({-3, 2, 1})},
      {"shear with mirror", Matrix3({1, 0, 0.8f}, {0.2f, -1, 0}, {0, 0, 1}, {5, 5, 5}) * kTurn},
      {"general", Matrix3({0.3f, -2, 1.5f}, {4, 0.1f, -1}, {-0.5f, 2.5f, 3}, {100, -50, 25})},
      {"wide range of scales", ScaleMatrix({1000, 0.001f, 1}) * kTurn},
      {"flat", ScaleMatrix({1, 2, 0}) * kTurn * TransMatrix({1, 1, 1})},
      {"rank one", Matrix3({1, 2, 3}, {2, 4, 6}, {-1, -2, -3}, {0, 0, 1})},
      {"zero", Matrix3()},
  };
}

TEST(DecompAffine, PartsRecomposeTheMatrix) {
  for (const DecompCase& c : DecompCases()) {
    SCOPED_TRACE(c.name);
    const AffineParts p = Decompose(c.m);
    EXPECT_TRUE(MatrixNear(Recompose(p), c.m, 1e-5f));
    EXPECT_EQ(p.t, c.m.GetTrans());
    // The singular cases have determinant 0, which is not below 0, so a sign of 1 is expected for
    // them.
    EXPECT_EQ(p.f, Det(c.m) < 0 ? -1.0f : 1.0f);
    EXPECT_NEAR(QuatLength(p.q), 1.0f, 1e-6f);
    EXPECT_NEAR(QuatLength(p.u), 1.0f, 1e-6f);
    // A mirror belongs in f, so the factors are not negative; the slack allows for rounding around
    // a zero factor, as in the flat case.
    for (int i = 0; i < 3; ++i) EXPECT_GE(p.k[i], -1e-6f);
  }
}

TEST(DecompAffine, IdentityAndTranslationHaveNoRotationOrStretch) {
  for (const Matrix3& m : {Matrix3(true), TransMatrix({1, -2, 3})}) {
    const AffineParts p = Decompose(m);
    EXPECT_EQ(p.t, m.GetTrans());
    EXPECT_TRUE(SameRotation(p.q, Quat(), 1e-7f));
    EXPECT_TRUE(SameRotation(p.u, Quat(), 1e-7f));
    EXPECT_TRUE(PointNear(p.k, {1, 1, 1}, 1e-6f));
    EXPECT_EQ(p.f, 1.0f);
  }
}

// The factors must not come back sorted: (4, 2, 3) given as (2, 3, 4) with the axes turned to
// match is the same matrix, but u would no longer be the identity.
TEST(DecompAffine, PlainScaleKeepsTheAxesInOrder) {
  for (const Point3& s : {Point3(2, 3, 4), Point3(4, 2, 3), Point3(0.5f, 7, 1), Point3(3, 1, 2)}) {
    SCOPED_TRACE(testing::Message() << s.x << " " << s.y << " " << s.z);
    const AffineParts p = Decompose(ScaleMatrix(s));
    EXPECT_TRUE(SameRotation(p.u, Quat(), 1e-6f));
    EXPECT_TRUE(SameRotation(p.q, Quat(), 1e-6f));
    EXPECT_TRUE(PointNear(p.k, s, 1e-5f));
    EXPECT_EQ(p.f, 1.0f);
  }
}

TEST(DecompAffine, ScaleThenRotationSplitsIntoBoth) {
  const Point3 s(0.5f, 3, 1.5f);
  const AffineParts p = Decompose(ScaleMatrix(s) * kTurn * TransMatrix({2, 3, 4}));
  EXPECT_TRUE(MatrixNear(p.q.ToMatrix(), kTurn, 1e-5f));
  EXPECT_TRUE(SameRotation(p.u, Quat(), 1e-5f));
  EXPECT_TRUE(PointNear(p.k, s, 1e-5f));
  EXPECT_TRUE(PointNear(p.t, {2, 3, 4}, 0.0f));
}

// A turn of 0.35 is less than half a quarter turn, about 0.785, so no equivalent turn is smaller
// and u must come back as given.
TEST(DecompAffine, StretchAlongTurnedAxesIsFound) {
  const Quat turn = QFromAngAxis(0.35f, {1, 2, -1});
  const Matrix3 stretch = StretchMatrix({1, 2, 3}, turn);
  const AffineParts p = Decompose(stretch);
  EXPECT_TRUE(SameRotation(p.u, turn, 1e-5f));
  EXPECT_TRUE(PointNear(p.k, {1, 2, 3}, 1e-5f));
  EXPECT_TRUE(SameRotation(p.q, Quat(), 1e-5f));
}

struct SnuggleCase {
  const char* name;
  Quat turn;
  // want_k holds the factors along world X, Y and Z once the turn is gone. A quarter turn about Z
  // puts the first axis on Y and the second on X, so {1, 2, 3} becomes {2, 1, 3}.
  Point3 k, want_k;
};

TEST(DecompAffine, StretchRotationIsTheOneClosestToIdentity) {
  // A quarter turn of the stretch axes is the same stretch with the factors permuted.
  const SnuggleCase cases[] = {
      {"quarter about Z", QFromAngAxis(kPi / 2, {0, 0, 1}), {1, 2, 3}, {2, 1, 3}},
      {"quarter about X", QFromAngAxis(kPi / 2, {1, 0, 0}), {1, 2, 3}, {1, 3, 2}},
      {"half about Y", QFromAngAxis(kPi, {0, 1, 0}), {1, 2, 3}, {1, 2, 3}},
      {"third about the diagonal", QFromAngAxis(2 * kPi / 3, {1, 1, 1}), {1, 2, 3}, {3, 1, 2}},
  };
  for (const SnuggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AffineParts p = Decompose(StretchMatrix(c.k, c.turn));
    EXPECT_TRUE(SameRotation(p.u, Quat(), 1e-5f));
    EXPECT_TRUE(PointNear(p.k, c.want_k, 1e-5f));
  }
}

TEST(DecompAffine, StretchRotationNearACubeTurnComesBackAsTheSmallTurn) {
  // The cube's symmetries are at least a quarter turn apart, so a small turn
  // composed with one of them is uniquely nearest to the small turn itself.
  const Quat small = QFromAngAxis(0.3f, {1, 2, 3});
  const Quat cube_turns[] = {
      QFromAngAxis(kPi / 2, {0, 0, 1}),
      QFromAngAxis(kPi, {1, 0, 0}),
      QFromAngAxis(-kPi / 2, {0, 1, 0}),
      QFromAngAxis(2 * kPi / 3, {1, 1, 1}),
      QFromAngAxis(kPi / 2, {1, 0, 0}) * QFromAngAxis(kPi / 2, {0, 1, 0}),
      QFromAngAxis(kPi, {1, 1, 0}),
  };
  for (size_t i = 0; i < std::size(cube_turns); ++i) {
    SCOPED_TRACE(i);
    const Matrix3 stretch = StretchMatrix({1, 2, 3}, small * cube_turns[i]);
    const AffineParts p = Decompose(stretch);
    EXPECT_TRUE(SameRotation(p.u, small, 1e-5f));
    // The expected factor is measured, not worked out for each permutation: the stretch only
    // lengthens its own axes, so the dot product of a stretched unit axis with that axis is its
    // factor.
    for (int j = 0; j < 3; ++j) {
      Point3 axis;
      axis[j] = 1;
      axis = RotateVector(small, axis);
      EXPECT_NEAR(p.k[j], DotProd(stretch.VectorTransform(axis), axis), 1e-5f) << j;
    }
  }
}

// The 24 turns that map the coordinate axes onto themselves.
std::vector<Quat> CubeTurns() {
  // The identity, 3 turns about each of 3 axes, 2 about each of 4 diagonals and a half turn about
  // each of 6 edges: 1 + 9 + 8 + 6 = 24. Opposite directions would only repeat these rotations.
  std::vector<Quat> turns{Quat()};
  for (const Point3& axis : {Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)})
    for (int n = 1; n <= 3; ++n) turns.push_back(QFromAngAxis(n * kPi / 2, axis));
  for (const Point3& diag : {Point3(1, 1, 1), Point3(-1, 1, 1), Point3(1, -1, 1), Point3(1, 1, -1)})
    for (int n = 1; n <= 2; ++n) turns.push_back(QFromAngAxis(n * 2 * kPi / 3, diag));
  for (const Point3& edge : {Point3(1, 1, 0), Point3(1, -1, 0), Point3(1, 0, 1), Point3(1, 0, -1),
                             Point3(0, 1, 1), Point3(0, 1, -1)})
    turns.push_back(QFromAngAxis(kPi, edge));
  return turns;
}

// The factors 1, 3 and 6 are distinct, so only the given turn combined with a cube turn, its
// factors permuted to match, describes the same stretch.
TEST(DecompAffine, LargeStretchTurnIsReplacedByTheNearestEquivalent) {
  const std::vector<Quat> cube = CubeTurns();
  ASSERT_EQ(cube.size(), 24u);
  const Quat turns[] = {
      QFromAngAxis(2.9095f, {-0.664766f, -0.746882f, -0.36117f}),
      QFromAngAxis(-1.41038f, {0.190022f, 0.488123f, 0.750414f}),
      QFromAngAxis(-1.95932f, {-0.210305f, 0.540157f, -0.962409f}),
      QFromAngAxis(2.2f, {1, 0.2f, -0.4f}),
  };
  for (size_t i = 0; i < std::size(turns); ++i) {
    SCOPED_TRACE(i);
    const Matrix3 stretch = StretchMatrix({1, 3, 6}, turns[i]);
    const AffineParts p = Decompose(stretch);
    EXPECT_TRUE(MatrixNear(StretchMatrix(p.k, p.u), stretch, 1e-5f));
    bool is_equivalent = false;
    for (const Quat& g : cube) {
      const Quat candidate = turns[i] * g;
      is_equivalent = is_equivalent || SameRotation(p.u, candidate, 1e-5f);
      // The w of a unit quaternion is the cosine of half its angle, so a larger |w| is a smaller
      // turn. The 2.2 turn as given has cos 1.1, about 0.45, and the result must do at least as
      // well as each candidate.
      EXPECT_GE(std::fabs(p.u.w), std::fabs(candidate.w) - 1e-6f);
    }
    EXPECT_TRUE(is_equivalent);
  }
}

TEST(DecompAffine, EqualFactorsLeaveTheStretchRotationUnturned) {
  // With three equal factors every u gives the same stretch, so the smallest turn, none at all, is
  // expected.
  const AffineParts uniform = Decompose(ScaleMatrix({2.5f, 2.5f, 2.5f}) * kTurn);
  EXPECT_TRUE(SameRotation(uniform.u, Quat(), 1e-6f));
  EXPECT_TRUE(PointNear(uniform.k, {2.5f, 2.5f, 2.5f}, 1e-5f));
  EXPECT_TRUE(MatrixNear(uniform.q.ToMatrix(), kTurn, 1e-5f));

  const AffineParts pair = Decompose(ScaleMatrix({2, 2, 5}) * kTurn);
  EXPECT_TRUE(SameRotation(pair.u, Quat(), 1e-5f));
  EXPECT_TRUE(PointNear(pair.k, {2, 2, 5}, 1e-5f));

  // Only the distinct axis is fixed; the smallest turn that puts Z on it is kept.
  const Quat tip = QFromAngAxis(0.3f, {1, 0, 0});
  const AffineParts tipped = Decompose(StretchMatrix({2, 2, 5}, tip));
  EXPECT_TRUE(SameRotation(tipped.u, tip, 1e-5f));
  EXPECT_TRUE(PointNear(tipped.k, {2, 2, 5}, 1e-5f));
}

struct BoneScaleCase {
  const char* name;
  Point3 s;
};

TEST(DecompAffine, BoneScaleComesBackAlongItsOwnAxes) {
  const BoneScaleCase cases[] = {
      {"non-uniform", {2, 0.5f, 3}},
      {"uniform", {1.5f, 1.5f, 1.5f}},
      {"one negative", {2, -0.5f, 3}},
      {"all negative", {-2, -0.5f, -3}},
  };
  for (const BoneScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix3 m = ScaleMatrix(c.s) * kTurn * TransMatrix({10, -20, 30});
    const AffineParts p = Decompose(m);
    const Matrix3 own = StretchMatrix(p.k * p.f, p.u);

    // A mirror cannot be told apart from a mirror along another axis plus a
    // half turn, so the sign of the determinant goes to every factor.
    const float f = Det(m) < 0 ? -1.0f : 1.0f;
    // The scale (2, -0.5, 3) has determinant -3, so f is -1 and (-2, -0.5, -3) is expected; the
    // case with all factors negative expects the same.
    const Point3 want(f * std::fabs(c.s.x), f * std::fabs(c.s.y), f * std::fabs(c.s.z));
    EXPECT_TRUE(MatrixNear(own, ScaleMatrix(want), 1e-5f));
    if (c.s.x > 0 && c.s.y > 0 && c.s.z > 0) {
      EXPECT_TRUE(MatrixNear(own, ScaleMatrix(c.s), 1e-5f));
    }

    Matrix3 axes = m;
    // NoScale divides each row by its length, so unlike the split it keeps the sign of each axis:
    // for (2, -0.5, 3) only row 1 comes out reversed against kTurn.
    axes.NoScale();
    for (int i = 0; i < 3; ++i) {
      const float sign = c.s[i] < 0 ? -1.0f : 1.0f;
      EXPECT_TRUE(PointNear(axes.GetRow(i), kTurn.GetRow(i) * sign, 1e-6f)) << i;
    }
  }
}

TEST(ApplyScaling, ScalesAlongTheAxesOfTheRotation) {
  // The first axis of a quarter turn about Z is world Y.
  const Matrix3 s = StretchMatrix({2, 1, 1}, QFromAngAxis(kPi / 2, {0, 0, 1}));
  EXPECT_TRUE(PointNear(Point3(0, 1, 0) * s, {0, 2, 0}, 1e-6f));
  EXPECT_TRUE(PointNear(Point3(1, 0, 0) * s, {1, 0, 0}, 1e-6f));
  EXPECT_TRUE(PointNear(Point3(0, 0, 1) * s, {0, 0, 1}, 1e-6f));
  EXPECT_TRUE(MatrixNear(StretchMatrix({3, -1, 0.5f}, Quat()), ScaleMatrix({3, -1, 0.5f}), 0.0f));
}

TEST(ApplyScaling, StretchActsBeforeTheMatrix) {
  const ScaleValue sv({2, 0.5f, 3}, QFromAngAxis(0.9f, {0, 1, 1}));
  const Matrix3 m = kTurn * TransMatrix({1, 2, 3});
  Matrix3 scaled = m;
  ApplyScaling(scaled, sv);
  EXPECT_TRUE(MatrixNear(scaled, StretchMatrix(sv.s, sv.q) * m, 1e-6f));
  // The stretch has no translation and acts first, so the translation row of m must stay exactly
  // as it was.
  EXPECT_EQ(scaled.GetTrans(), m.GetTrans());
  EXPECT_FALSE(scaled.IsIdentity());
}

}  // namespace
