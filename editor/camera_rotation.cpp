/*
 * Builds the matrix that turns vectors about a unit axis and applies it row by row.
 */
#include "editor/camera_rotation.h"

#include <cmath>

// A quarter turn about z has c = 0 and s = 1, and takes (1,0,0) to (0,1,0).
AxisRotation rotationAbout(const Point3& k, float t) {
  const float c = std::cos(t), s = std::sin(t), C = 1.0f - c;
  return {{{c + k.x * k.x * C, k.x * k.y * C - k.z * s, k.x * k.z * C + k.y * s},
           {k.y * k.x * C + k.z * s, c + k.y * k.y * C, k.y * k.z * C - k.x * s},
           {k.z * k.x * C - k.y * s, k.z * k.y * C + k.x * s, c + k.z * k.z * C}}};
}

Point3 rotate(const AxisRotation& r, const Point3& v) {
  return {r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z,
          r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z,
          r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z};
}
