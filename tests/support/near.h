#pragma once
// Tolerant comparisons of points and matrices for tests of any layer.
#include <gtest/gtest.h>

#include "host/matrix3.h"
#include "host/point3.h"

inline void expectNear(const Point3& a, const Point3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

inline void expectMatrixNear(const Matrix3& a, const Matrix3& b, float eps = 1e-4f) {
  for (int r = 0; r < 4; ++r) expectNear(a.GetRow(r), b.GetRow(r), eps);
}
