/*
 * Weighs a point against a bone: zoneDistance measures along the ray from the frame's centre, and
 * falloffWeight turns that distance into a clamped exponential.
 */
#include "deform/weights.h"

#include <cmath>

#include "deform/floats.h"

namespace skelvane {

double zoneDistance(const BoneFrame& f, const Point3& p, float strength) {
  if (strength < 0.0f) strength = 0.0f;
  const float margin = frameSize(f) * (strength * kMarginFactor);
  const Point3 l = frameToLocal(f, p);
  const double lx = l.x, ly = l.y, lz = l.z;
  const double r = std::sqrt(lx * lx + ly * ly + lz * lz);
  if (r < 1e-12) return -12.0;
  const double hx = f.halfExtent.x, hy = f.halfExtent.y, hz = f.halfExtent.z;
  const double e = std::sqrt(lx * lx / (hx * hx) + ly * ly / (hy * hy) + lz * lz / (hz * hz));
  // The zone's surface lies r / e from the centre on this ray: with half extents of 2, local (3,
  // 0, 0) gives e = 1.5 and s = 2. A tiny e is capped instead of divided by.
  const double s = r * 1e-12 >= e ? r * 1e12 : r / e;
  return r - margin - s;
}

double falloffWeight(double distance, float scale) {
  scale = floorBelow(scale, kFloor1e12);
  const double x = (double(kFalloffSlope) / scale) * distance;
  if (distance > 0) return x >= 12.0 ? 0.0 : std::exp(-x);
  return x <= -12.0 ? std::exp(12.0) : std::exp(-x);
}

double boneWeight(const BoneFrame& f, const Point3& p, float scale, float strength) {
  return falloffWeight(zoneDistance(f, p, strength), scale);
}

}  // namespace skelvane
