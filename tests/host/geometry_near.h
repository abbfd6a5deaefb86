/*
 * Compares matrices, points and rotations and returns an assertion result that names the differing
 * values, for use inside EXPECT_TRUE. Each check asks whether the difference is not within tol, so
 * a NaN fails and does not slip through.
 */
#pragma once
// Tolerant comparisons of host geometry values for the geometry tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/matrix3.h"
#include "host/point3.h"
#include "host/quat.h"

// Each element within tol times the larger of 1 and the largest element of want.
inline ::testing::AssertionResult MatrixNear(const Matrix3& got, const Matrix3& want, float tol) {
  // Starting at 1 means the tolerance grows but does not shrink: a largest wanted element of 100
  // makes a tol of 1e-5 allow 1e-3, while tiny matrices are held to tol itself.
  float size = 1.0f;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) size = std::max(size, std::fabs(want(r, c)));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      if (!(std::fabs(got(r, c) - want(r, c)) <= tol * size))
        return ::testing::AssertionFailure()
               << "element (" << r << ", " << c << ") is " << got(r, c) << ", expected "
               << want(r, c);
  return ::testing::AssertionSuccess();
}

// The tolerance is absolute, whatever the size of the point; 0 asks for equal coordinates.
inline ::testing::AssertionResult PointNear(const Point3& got, const Point3& want, float tol) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(got[i] - want[i]) <= tol))
      return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z
                                           << ") differs from (" << want.x << ", " << want.y
                                           << ", " << want.z << ")";
  return ::testing::AssertionSuccess();
}

// q and -q are the same rotation: compare with the sign that matches.
inline ::testing::AssertionResult SameRotation(const Quat& got, const Quat& want, float tol) {
  const float dot = got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w;
  // For (0, 0, 0, -1) against (0, 0, 0, 1) the dot is -1, so want is negated and the differences
  // are 0.
  const float s = dot < 0 ? -1.0f : 1.0f;
  const float d[4] = {got.x - s * want.x, got.y - s * want.y, got.z - s * want.z, got.w - s * want.w};
  for (float v : d)
    if (!(std::fabs(v) <= tol))
      return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z
                                           << ", " << got.w << ") is not the rotation ("
                                           << want.x << ", " << want.y << ", " << want.z << ", "
                                           << want.w << ")";
  return ::testing::AssertionSuccess();
}
