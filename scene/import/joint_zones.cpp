/*
 * Gathers the points each joint leads, in the joint's own space, and fits a box around them on
 * request. zone measures only what add has stored so far, so a joint's points must all be added
 * first.
 */
#include "scene/import/joint_zones.h"

#include <algorithm>
#include <cmath>

namespace scene {

void JointZones::add(int joint, const Vector3d& p, const Matrix4d& jointToWorldInverse) {
  points_[joint].push_back(jointToWorldInverse * p);
}

JointZone JointZones::zone(int joint, double fallback) const {
  const std::vector<Vector3d>& points = points_[joint];
  JointZone z;
  z.vertices = static_cast<int>(points.size());
  if (points.empty()) return z;
  Vector3d lo = points.front(), hi = points.front();
  for (const Vector3d& p : points) {
    lo = Vector3d(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi = Vector3d(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
  }
  z.centre = (lo + hi) * 0.5;
  const Vector3d d = hi - lo;
  const double largest = std::max({d.x, d.y, d.z});
  // Extents of 10, 4 and 0 give a floor of 0.5, which becomes the third side. For a single point
  // fallback decides, and it must be above 0 or the division by half below has no meaning.
  const double floor = MIN_ZONE_SIDE_SHARE * (largest > 0 ? largest : fallback);
  const Vector3d half(std::max(d.x, floor) * 0.5, std::max(d.y, floor) * 0.5, std::max(d.z, floor) * 0.5);
  // The box's corners lie outside its ellipsoid: grow it by the largest
  // ellipsoidal radius of the points, at most the square root of 3.
  double grow = 1.0;
  for (const Vector3d& p : points) {
    const Vector3d u((p.x - z.centre.x) / half.x, (p.y - z.centre.y) / half.y, (p.z - z.centre.z) / half.z);
    grow = std::max(grow, u.Length());
  }
  z.sides = half * (2.0 * grow);
  return z;
}

}  // namespace scene
