#include "studio/local_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/decomp.h"

namespace studio {
namespace {

constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0f;

// Into (-180, 180].
float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

}  // namespace

LocalPose poseAt(const scene::Node& node, TimeValue t) {
  const scene::Controller& c = node.controller();
  if (!c.isStatic()) return {c.position(t), c.rotation(t), c.scale(t)};
  AffineParts parts;
  decomp_affine(c.localTM(t), &parts);
  // The stretch rotation is dropped: the controller scales along the node's
  // own axes only. A mirror negates all three, which commutes with the rotation.
  return {parts.t, parts.q, parts.k * parts.f};
}

Matrix3 poseMatrix(const LocalPose& pose) {
  return ScaleMatrix(pose.scale) * pose.rotation.ToMatrix() * TransMatrix(pose.position);
}

Point3 eulerDegrees(const Quat& q) {
  const Matrix3 m = q.ToMatrix();
  // m = Rx · Ry · Rz for row vectors, so m(0,2) = -sin y.
  const float sy = std::clamp(-m(0, 2), -1.0f, 1.0f);
  float x, y = std::asin(sy), z;
  if (std::fabs(sy) < 0.9999f) {
    x = std::atan2(m(1, 2), m(2, 2));
    z = std::atan2(m(0, 1), m(0, 0));
  } else {
    // Looking straight along y, x and z turn about the same axis: all of it goes to x.
    x = std::atan2(-m(2, 1), m(1, 1));
    z = 0.0f;
  }
  Point3 angles = Point3(x, y, z) * (1.0f / RADIANS_PER_DEGREE);
  // (x + 180, 180 - y, z + 180) is the same turn; an artist reads the one
  // with the smaller angles (a bend of 150 about y, not 180, 30, 180).
  const Point3 other(wrapDegrees(angles.x + 180), wrapDegrees(180 - angles.y), wrapDegrees(angles.z + 180));
  auto size = [](const Point3& a) { return std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z); };
  if (size(other) + 1e-3f < size(angles)) angles = other;
  return angles;
}

Quat fromEulerDegrees(const Point3& degrees) {
  const Point3 r = degrees * RADIANS_PER_DEGREE;
  return QFromMatrix(RotateXMatrix(r.x) * RotateYMatrix(r.y) * RotateZMatrix(r.z));
}

}  // namespace studio
