#pragma once
// Rotations of camera vectors about a unit axis, by the right-hand rule.
#include "host/point3.h"

struct AxisRotation {
  float m[3][3];  // applied to column vectors: v'[r] = sum over c of m[r][c] * v[c]
};

// v' = v cos t + (k x v) sin t + k (k . v)(1 - cos t) for the unit axis k.
AxisRotation rotationAbout(const Point3& k, float t);
Point3 rotate(const AxisRotation& r, const Point3& v);
