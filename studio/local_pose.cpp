#include "studio/local_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/decomp.h"

namespace studio {
namespace {

constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0f;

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
  return Point3(x, y, z) * (1.0f / RADIANS_PER_DEGREE);
}

Quat fromEulerDegrees(const Point3& degrees) {
  const Point3 r = degrees * RADIANS_PER_DEGREE;
  return QFromMatrix(RotateXMatrix(r.x) * RotateYMatrix(r.y) * RotateZMatrix(r.z));
}

}  // namespace studio
