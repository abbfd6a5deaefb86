/*
 * Pins down the conventions of Matrix3 that other geometry code depends on: points are row
 * vectors, the left operand of a product acts first, and the member operations multiply on the
 * right. It also checks the identity flags, which are kept beside the elements and must be cleared
 * when a change makes them untrue, and the behaviour of Inverse, NoScale and equality. Small whole
 * numbers are compared exactly, rotated or divided values with a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry_near.h"
#include "host/matrix3.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(Matrix3Convention, PointIsRowVectorTimesMatrix) {
  const Matrix3 m({1, 2, 3}, {4, 5, 6}, {7, 8, 10}, {1, 1, 1});
  // x·row0 + y·row1 + z·row2 + row3.
  EXPECT_EQ(m.PointTransform({1, 0, 0}), Point3(2, 3, 4));
  EXPECT_EQ(m.PointTransform({0, 0, 1}), Point3(8, 9, 11));
  // The x here is 1*1 + 2*4 + 3*7 + 1 = 31. VectorTransform on the next line leaves out the
  // translation row, so the same input gives 30.
  EXPECT_EQ(Point3(1, 2, 3) * m, Point3(31, 37, 46));
  EXPECT_EQ(m.VectorTransform({1, 2, 3}), Point3(30, 36, 45));
  EXPECT_EQ(VectorTransform(m, {0, 1, 0}), Point3(4, 5, 6));
  EXPECT_EQ(m.GetRow(2), Point3(7, 8, 10));
  EXPECT_EQ(m.GetTrans(), Point3(1, 1, 1));
}

TEST(Matrix3Convention, ProductAppliesLeftOperandFirst) {
  const std::vector<Matrix3> ms = {
      TransMatrix({1, -2, 3}), RotateZMatrix(0.7f), ScaleMatrix({2, -1, 0.5f}),
      Matrix3({1, 0.5f, 0}, {0, 1, 0.25f}, {0.3f, 0, 1}, {4, 5, 6})};
  const Point3 p(0.3f, -1.2f, 2.5f);
  // Each pair is tried in both orders, so applying b first would show: in the worked case below it
  // would end at (1, 1, 0) and not at (0, 2, 0).
  for (const Matrix3& a : ms)
    for (const Matrix3& b : ms)
      EXPECT_TRUE(PointNear(p * (a * b), (p * a) * b, 1e-5f));
  // Translate, then turn a quarter about Z: (1,0,0) + (1,0,0) ends on +Y.
  EXPECT_TRUE(PointNear(Point3(1, 0, 0) * (TransMatrix({1, 0, 0}) * RotateZMatrix(kPi / 2)),
                        {0, 2, 0}, 1e-6f));
}

struct AxisTurn {
  const char* name;
  Matrix3 (*make)(float);
  Point3 from, to;
};

// A positive turn takes X to Y, Y to Z and Z to X. The second axis of each turn covers the other
// sine entry, which has the opposite sign.
TEST(Matrix3Rotation, QuarterTurnsAreCounterClockwise) {
  const AxisTurn cases[] = {
      {"Z", RotateZMatrix, {1, 0, 0}, {0, 1, 0}},
      {"X", RotateXMatrix, {0, 1, 0}, {0, 0, 1}},
      {"Y", RotateYMatrix, {0, 0, 1}, {1, 0, 0}},
      {"Z second axis", RotateZMatrix, {0, 1, 0}, {-1, 0, 0}},
      {"X second axis", RotateXMatrix, {0, 0, 1}, {0, -1, 0}},
      {"Y second axis", RotateYMatrix, {1, 0, 0}, {0, 0, -1}},
  };
  for (const AxisTurn& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(PointNear(c.from * c.make(kPi / 2), c.to, 1e-6f));
  }
  const Matrix3 z = RotateZMatrix(0.3f);
  EXPECT_TRUE(PointNear(Point3(1, 0, 0) * z, {std::cos(0.3f), std::sin(0.3f), 0}, 1e-7f));
}

TEST(Matrix3Members, OperationsPostMultiply) {
  // The translation is not zero because it tells the two sides apart: base * scale turns (5, 6, 7)
  // into (10, 18, -28), while scaling on the left would leave it as it is.
  const Matrix3 base({1, 2, 0}, {0, 1, 3}, {2, 0, 1}, {5, 6, 7});
  struct Op {
    const char* name;
    void (*apply)(Matrix3&);
    Matrix3 op;
  };
  const Op ops[] = {
      {"Translate", [](Matrix3& m) { m.Translate({1, -2, 3}); }, TransMatrix({1, -2, 3})},
      {"Scale", [](Matrix3& m) { m.Scale({2, 3, -4}); }, ScaleMatrix({2, 3, -4})},
      {"RotateX", [](Matrix3& m) { m.RotateX(0.4f); }, RotateXMatrix(0.4f)},
      {"RotateY", [](Matrix3& m) { m.RotateY(-1.1f); }, RotateYMatrix(-1.1f)},
      {"RotateZ", [](Matrix3& m) { m.RotateZ(2.0f); }, RotateZMatrix(2.0f)},
  };
  for (const Op& o : ops) {
    SCOPED_TRACE(o.name);
    Matrix3 m = base;
    o.apply(m);
    EXPECT_TRUE(MatrixNear(m, base * o.op, 1e-6f));
  }
  // Rotating after a translation moves the translation as well.
  Matrix3 m = TransMatrix({1, 0, 0});
  m.RotateZ(kPi / 2);
  EXPECT_TRUE(PointNear(m.GetTrans(), {0, 1, 0}, 1e-6f));
}

TEST(Matrix3Flags, OnlyIdentityMatricesCarryAllThree) {
  EXPECT_EQ(Matrix3().GetIdentFlags(), 0u);
  EXPECT_EQ(Matrix3(false).GetIdentFlags(), 0u);
  EXPECT_EQ(Matrix3(true).GetIdentFlags(), MAT_IDENT);

  Matrix3 m({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1});
  m.IdentityMatrix();
  EXPECT_EQ(m.GetIdentFlags(), MAT_IDENT);
  // Equality goes by the elements and not the flags: the matrix built by hand is not flagged as
  // the identity, as checked below, yet it must compare equal.
  EXPECT_EQ(m, Matrix3({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}));

  // Identity values put in by hand are not known to be the identity.
  EXPECT_FALSE(Matrix3({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}).IsIdentity());

  const Matrix3 id(true);
  EXPECT_EQ((id * id).GetIdentFlags() & MAT_IDENT, MAT_IDENT);
  // A rotation may leave the position and scale flags set, so the test is only that the full set
  // is no longer there.
  EXPECT_NE((id * RotateZMatrix(0.1f)).GetIdentFlags() & MAT_IDENT, MAT_IDENT);
  EXPECT_NE((TransMatrix({0, 0, 1}) * id).GetIdentFlags() & MAT_IDENT, MAT_IDENT);
  EXPECT_TRUE(Inverse(id).IsIdentity());
}

TEST(Matrix3Flags, EveryChangeClearsIdentity) {
  struct Change {
    const char* name;
    void (*apply)(Matrix3&);
    // The flags that the change makes untrue; the others may stay or go. Setting an axis row can
    // turn as well as scale, so that case names both flags.
    DWORD must_clear;
  };
  const Change changes[] = {
      {"SetRow translation", [](Matrix3& m) { m.SetRow(3, {1, 0, 0}); }, POS_IDENT},
      {"SetTrans", [](Matrix3& m) { m.SetTrans({0, 2, 0}); }, POS_IDENT},
      {"SetRow axis", [](Matrix3& m) { m.SetRow(1, {0, 2, 0}); }, ROT_IDENT | SCL_IDENT},
      {"Set", [](Matrix3& m) { m.Set({2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}); }, MAT_IDENT},
      {"Zero", [](Matrix3& m) { m.Zero(); }, MAT_IDENT},
      {"Translate", [](Matrix3& m) { m.Translate({0, 0, 1}); }, POS_IDENT},
      {"Scale", [](Matrix3& m) { m.Scale({1, 2, 1}); }, SCL_IDENT},
      {"RotateX", [](Matrix3& m) { m.RotateX(0.5f); }, ROT_IDENT},
      {"RotateY", [](Matrix3& m) { m.RotateY(0.5f); }, ROT_IDENT},
      {"RotateZ", [](Matrix3& m) { m.RotateZ(0.5f); }, ROT_IDENT},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Matrix3 m(true);
    c.apply(m);
    EXPECT_EQ(m.GetIdentFlags() & c.must_clear, 0u);
    EXPECT_FALSE(m.IsIdentity());
  }
  // Unit rows have no scale to remove, so the identity must still be known as such.
  Matrix3 unchanged(true);
  unchanged.NoScale();
  EXPECT_TRUE(unchanged.IsIdentity());
}

struct InverseCase {
  std::string name;
  Matrix3 m;
};

std::vector<InverseCase> InverseCases() {
  // Each of these can be inverted. The tiny case has a determinant of only 1e-3 * 2e-3 * 5e-4 =
  // 1e-9, so a coarse fixed limit for calling a matrix singular would fail here.
  return {
      {"translation", TransMatrix({3, -4, 5})},
      {"rotation and translation", RotateXMatrix(0.3f) * RotateZMatrix(1.2f) * TransMatrix({1, 2, 3})},
      {"non-uniform scale", ScaleMatrix({2, 0.5f, 7}) * RotateYMatrix(-0.8f) * TransMatrix({-9, 0, 4})},
      {"mirror", ScaleMatrix({-1, 1, 1}) * RotateZMatrix(0.4f) * TransMatrix({0, 10, 0})},
      {"shear", Matrix3({1, 0.7f, 0}, {0, 1, -0.4f}, {0.2f, 0, 1}, {1, 1, 1})},
      {"general", Matrix3({0.3f, -2, 1.5f}, {4, 0.1f, -1}, {-0.5f, 2.5f, 3}, {100, -50, 25})},
      {"tiny", ScaleMatrix({1e-3f, 2e-3f, 5e-4f}) * TransMatrix({1e-3f, 0, 0})},
  };
}

TEST(Matrix3Inverse, UndoesTheMatrixOnBothSides) {
  const Matrix3 id(true);
  for (const InverseCase& c : InverseCases()) {
    SCOPED_TRACE(c.name);
    const Matrix3 inv = Inverse(c.m);
    EXPECT_TRUE(MatrixNear(c.m * inv, id, 1e-5f));
    EXPECT_TRUE(MatrixNear(inv * c.m, id, 1e-5f));
    const Point3 p(0.25f, -3, 7);
    // The tolerance is wider because the point passes through translations of up to 100, where
    // float rounding is coarser.
    EXPECT_TRUE(PointNear((p * c.m) * inv, p, 1e-4f));
  }
}

TEST(Matrix3Inverse, SingularGivesIdentity) {
  const InverseCase cases[] = {
      {"zeros", Matrix3()},
      {"zeros with translation", Matrix3({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 2, 3})},
      {"flat along Z", ScaleMatrix({1, 2, 0}) * TransMatrix({4, 5, 6})},
      {"dependent rows", Matrix3({1, 2, 3}, {4, 5, 6}, {5, 7, 9}, {1, 0, 0})},
      {"rank one", Matrix3({1, 2, 3}, {2, 4, 6}, {-1, -2, -3}, {0, 0, 0})},
  };
  for (const InverseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix3 inv = Inverse(c.m);
    EXPECT_TRUE(inv.IsIdentity());
    // The elements are checked as well as the flags, so a translation such as (1, 2, 3) must not
    // survive in the result.
    EXPECT_EQ(inv, Matrix3(true));
  }
}

TEST(Matrix3NoScale, AxisRowsBecomeUnitWithTheirDirections) {
  const Matrix3 m = ScaleMatrix({2, 0.25f, -3}) * RotateZMatrix(0.6f) * RotateXMatrix(-0.2f) *
                    TransMatrix({7, 8, 9});
  Matrix3 n = m;
  n.NoScale();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(n.GetRow(i).Length(), 1.0f, 1e-6f);
    // A length is never negative, so the row scaled by -3 keeps its reversed direction.
    EXPECT_TRUE(PointNear(n.GetRow(i), m.GetRow(i) / m.GetRow(i).Length(), 1e-6f));
  }
  EXPECT_EQ(n.GetTrans(), m.GetTrans());

  // Sheared axes are each normalised, not made orthogonal.
  Matrix3 shear({3, 4, 0}, {0, 0, 0}, {0, 5, 12}, {1, 2, 3});
  // Row 0 has length 5 and row 2 has length 13. The zero row has no direction and must stay zero,
  // not become NaN from a division by its length.
  shear.NoScale();
  EXPECT_TRUE(MatrixNear(shear, Matrix3({0.6f, 0.8f, 0}, {0, 0, 0}, {0, 5.0f / 13, 12.0f / 13}, {1, 2, 3}),
                         1e-7f));
}

TEST(Matrix3Equality, ComparesEveryElement) {
  const Matrix3 a({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12});
  EXPECT_TRUE(a == a);
  // Changes one element at a time, the translation row included, so a comparison that skipped any
  // of the twelve would fail.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      Point3 row = a.GetRow(r);
      row[c] += 0.5f;
      Matrix3 b = a;
      b.SetRow(r, row);
      EXPECT_FALSE(a == b) << r << ", " << c;
    }
  }
}

}  // namespace
