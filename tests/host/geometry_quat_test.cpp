/*
 * Checks that the host's quaternions and matrices describe the same rotations. A quarter turn with
 * a known result first fixes the direction of turning; products, normalizing, conversion both ways
 * and interpolation are then compared with rotations built from an angle and an axis. One list of
 * sample rotations feeds the tests that loop over many cases. The tolerances lie near float
 * precision, so they leave room for rounding but not for a wrong sign or order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry_near.h"
#include "host/matrix3.h"
#include "host/quat.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Half turns are here because their w is about zero, so a conversion from a matrix cannot simply
// divide by w. The identity and the 1e-4 turn cover angles at and near zero. The product test
// multiplies neighbours, so the order decides which pairs it sees.
std::vector<Quat> SampleRotations() {
  return {
      Quat(),
      QFromAngAxis(0.3f, {0, 0, 1}),
      QFromAngAxis(-1.7f, {1, 0, 0}),
      QFromAngAxis(2.5f, {0, 1, 0}),
      QFromAngAxis(1.0f, {1, 2, 3}),
      QFromAngAxis(kPi, {1, 0, 0}),
      QFromAngAxis(kPi, {0, 1, 0}),
      QFromAngAxis(kPi, {0, 0, 1}),
      QFromAngAxis(kPi, {1, 1, 0}),
      QFromAngAxis(3.1f, {-2, 1, 0.5f}),
      QFromAngAxis(1e-4f, {0, 1, 1}),
  };
}

TEST(QuatConvention, QuarterTurnAboutZTakesXToY) {
  const Quat q = QFromAngAxis(kPi / 2, {0, 0, 1});
  EXPECT_TRUE(PointNear(RotateVector(q, {1, 0, 0}), {0, 1, 0}, 1e-6f));
  // Points are row vectors and stand to the left of the matrix.
  EXPECT_TRUE(PointNear(Point3(1, 0, 0) * q.ToMatrix(), {0, 1, 0}, 1e-6f));
  // A quaternion holds the half angle: 90 degrees gives sin 45 = cos 45 = 0.7071 in z and w.
  EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-7f);
  EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-7f);
}

TEST(QuatConvention, AxisQuaternionsMatchAxisMatrices) {
  for (float a : {0.4f, -1.3f, 2.9f}) {
    SCOPED_TRACE(a);
    EXPECT_TRUE(MatrixNear(QFromAngAxis(a, {1, 0, 0}).ToMatrix(), RotateXMatrix(a), 1e-6f));
    EXPECT_TRUE(MatrixNear(QFromAngAxis(a, {0, 1, 0}).ToMatrix(), RotateYMatrix(a), 1e-6f));
    EXPECT_TRUE(MatrixNear(QFromAngAxis(a, {0, 0, 1}).ToMatrix(), RotateZMatrix(a), 1e-6f));
  }
  // The axis need not be of unit length.
  EXPECT_TRUE(SameRotation(QFromAngAxis(0.8f, {0, 0, 5}), QFromAngAxis(0.8f, {0, 0, 1}), 1e-7f));
}

TEST(QuatMatrix, MatrixIsARotationThatAgreesWithRotateVector) {
  const Point3 vs[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -2, 1.5f}};
  for (const Quat& q : SampleRotations()) {
    const Matrix3 m = q.ToMatrix();
    for (const Point3& v : vs) EXPECT_TRUE(PointNear(v * m, RotateVector(q, v), 2e-6f));
    EXPECT_EQ(m.GetTrans(), Point3(0, 0, 0));
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m.GetRow(i).Length(), 1.0f, 1e-6f);
      // The modulus pairs rows 0-1, 1-2 and 2-0.
      EXPECT_NEAR(DotProd(m.GetRow(i), m.GetRow((i + 1) % 3)), 0.0f, 1e-6f);
    }
    // Proper rotation: the Z row is X × Y.
    EXPECT_TRUE(PointNear(CrossProd(m.GetRow(0), m.GetRow(1)), m.GetRow(2), 1e-6f));
  }
}

TEST(QuatProduct, RightOperandRotatesFirst) {
  const Quat a = QFromAngAxis(kPi / 2, {0, 0, 1});
  const Quat b = QFromAngAxis(kPi / 2, {1, 0, 0});
  // b takes Y to Z, a leaves Z alone; the other order would give -X.
  EXPECT_TRUE(PointNear(RotateVector(a * b, {0, 1, 0}), {0, 0, 1}, 1e-6f));
  // Here a goes first and takes Y to -X, which lies on b's axis and stays.
  EXPECT_TRUE(PointNear(RotateVector(b * a, {0, 1, 0}), {-1, 0, 0}, 1e-6f));

  const std::vector<Quat> qs = SampleRotations();
  for (size_t i = 0; i + 1 < qs.size(); ++i) {
    const Quat& p = qs[i];
    const Quat& q = qs[i + 1];
    // The factors swap sides: a row vector meets the left matrix first, while the right quaternion
    // acts first.
    EXPECT_TRUE(MatrixNear((p * q).ToMatrix(), q.ToMatrix() * p.ToMatrix(), 2e-6f)) << i;
  }
  EXPECT_TRUE(SameRotation(a * a.Conjugate(), Quat(), 1e-7f));
}

TEST(QuatNormalize, GivesUnitLengthAndKeepsDirection) {
  // The length is sqrt(1 + 4 + 4 + 16) = 5, so x becomes 1/5 = 0.2 and w 4/5 = 0.8.
  Quat q(1, 2, 2, 4);
  q.Normalize();
  EXPECT_NEAR(q.x, 0.2f, 1e-7f);
  EXPECT_NEAR(q.y, 0.4f, 1e-7f);
  EXPECT_NEAR(q.z, 0.4f, 1e-7f);
  EXPECT_NEAR(q.w, 0.8f, 1e-7f);
  // A zero quaternion has no direction to keep; it becomes the identity instead of a division by
  // zero.
  Quat zero(0, 0, 0, 0);
  zero.Normalize();
  EXPECT_TRUE(zero.IsIdentity());
}

TEST(QuatFromMatrix, RoundTripsEveryRotation) {
  for (const Quat& q : SampleRotations()) {
    const Quat back = QFromMatrix(q.ToMatrix());
    EXPECT_TRUE(SameRotation(back, q, 2e-6f)) << q.x << " " << q.y << " " << q.z << " " << q.w;
    // q and -q are the same rotation; QFromMatrix must give the one whose w is not negative.
    EXPECT_GE(back.w, 0.0f);
  }
  // Matrices built from axis turns come back as the same matrix.
  const Matrix3 m = RotateXMatrix(0.7f) * RotateYMatrix(-2.0f) * RotateZMatrix(3.0f);
  EXPECT_TRUE(MatrixNear(QFromMatrix(m).ToMatrix(), m, 2e-6f));
  EXPECT_TRUE(QFromMatrix(Matrix3(true)).IsIdentity());
}

TEST(QuatFromMatrix, IgnoresTranslation) {
  // The translation comes after the turn, so it fills the last row and leaves the three rotation
  // rows alone.
  const Matrix3 m = RotateYMatrix(1.1f) * TransMatrix({5, 6, 7});
  EXPECT_TRUE(SameRotation(QFromMatrix(m), QFromAngAxis(1.1f, {0, 1, 0}), 1e-6f));
}

TEST(QuatSlerp, EndpointsAndEvenSpeed) {
  const Quat a = QFromAngAxis(0.2f, {0, 0, 1});
  const Quat b = QFromAngAxis(2.2f, {0, 0, 1});
  EXPECT_TRUE(SameRotation(Slerp(a, b, 0.0f), a, 1e-6f));
  EXPECT_TRUE(SameRotation(Slerp(a, b, 1.0f), b, 1e-6f));
  // The angle grows evenly from 0.2 to 2.2: halfway is 0.2 + 0.5 * 2 = 1.2, a quarter of the way
  // 0.7.
  EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), QFromAngAxis(1.2f, {0, 0, 1}), 1e-6f));
  EXPECT_TRUE(SameRotation(Slerp(a, b, 0.25f), QFromAngAxis(0.7f, {0, 0, 1}), 1e-6f));

  const Quat id;
  const Quat quarter = QFromAngAxis(kPi / 2, {0, 0, 1});
  EXPECT_TRUE(PointNear(RotateVector(Slerp(id, quarter, 0.5f), {1, 0, 0}),
                        {std::sqrt(0.5f), std::sqrt(0.5f), 0}, 1e-6f));
}

TEST(QuatSlerp, TakesTheShorterArc) {
  const Quat a = QFromAngAxis(0.1f, {1, 0, 0});
  const Quat b = QFromAngAxis(0.9f, {1, 0, 0});
  // The same rotation as b with all signs turned. Slerp has to notice this, or it would go the
  // long way round instead of meeting at 0.5.
  const Quat minus_b(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(SameRotation(Slerp(a, minus_b, 0.5f), QFromAngAxis(0.5f, {1, 0, 0}), 1e-6f));

  // 350 degrees from the start is 10 degrees the other way round.
  const Quat far = QFromAngAxis(350.0f * kPi / 180.0f, {0, 1, 0});
  EXPECT_TRUE(SameRotation(Slerp(Quat(), far, 0.5f), QFromAngAxis(-5.0f * kPi / 180.0f, {0, 1, 0}), 1e-6f));
}

TEST(QuatSlerp, NearlyEqualInputsStayUnitAndBetween) {
  const Quat a = QFromAngAxis(0.5f, {0, 1, 0});
  // The quaternions lie only 0.00005 radians apart, half the difference in angle, so dividing by
  // the sine of that angle would be inexact; for equal inputs it would be a division by zero.
  const Quat b = QFromAngAxis(0.5001f, {0, 1, 0});
  const Quat mid = Slerp(a, b, 0.5f);
  EXPECT_NEAR(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z + mid.w * mid.w, 1.0f, 1e-6f);
  EXPECT_TRUE(SameRotation(mid, QFromAngAxis(0.50005f, {0, 1, 0}), 1e-6f));
  EXPECT_TRUE(SameRotation(Slerp(a, a, 0.3f), a, 1e-7f));
}

}  // namespace
