#include "deform/passbone.h"

#include <cmath>
#include <limits>

#include "deform/floats.h"
#include "deform/normal_transforms.h"

namespace skelvane {

namespace {

// The squared local distance beyond which zoneDistance exceeds 12 · scale / 3.1,
// where falloffWeight is exactly 0. The surface of the zone lies within the
// largest half-extent of the centre, so the distance is at least
// r − margin − that extent; the bound is widened far past every rounding of
// the double computation and of a float sum of squares (relative 2e-7). None
// (+inf) when a value is not finite or the extents are out of the range this
// reasoning covers (zoneDistance's r · 10^12 case needs an extent near 10^12).
float zeroDistanceSquared(const BoneFrame& f, double margin, double slope) {
  constexpr float none = std::numeric_limits<float>::infinity();
  const double h[3] = {f.halfExtent.x, f.halfExtent.y, f.halfExtent.z};
  double largest = 0;
  for (double v : h) {
    if (!(v > 0) || !(v < 1e11)) return none;
    if (v > largest) largest = v;
  }
  if (!(slope > 0) || !std::isfinite(slope) || !(margin >= 0) || !std::isfinite(margin)) return none;
  const double reach = (12.0 / slope + margin + largest) * (1 + 1e-6);
  const double squared = reach * reach * (1 + 1e-5);
  if (!(squared < double(std::numeric_limits<float>::max()))) return none;
  float bound = static_cast<float>(squared);
  if (double(bound) < squared) bound = std::nextafter(bound, none);
  return bound;
}

}  // namespace

void makePassBone(PassBone& b, const BoneFrame& master, const BoneFrame& current, float scale, float strength,
                  const unsigned char* excluded) {
  for (int r = 0; r < 3; ++r) {
    b.origin[r] = master.matrix[r][3];
    const double h = master.halfExtent[r];
    b.halfSquared[r] = h * h;
    for (int c = 0; c < 3; ++c) b.axes[r][c] = master.matrix[r][c];
  }
  frameMotion(master, current, b.linear, b.shift);
  // As zoneDistance and falloffWeight take them.
  if (strength < 0.0f) strength = 0.0f;
  const float margin = frameSize(master) * (strength * kMarginFactor);
  const double slope = double(kFalloffSlope) / floorBelow(scale, kFloor1e12);
  b.margin = margin;
  b.slope = slope;
  b.zeroFrom = zeroDistanceSquared(master, margin, slope);
  b.excluded = excluded;
}

MotionSum sumMotions(const PassBone* bones, int count) {
  double linear[3][3] = {}, shift[3] = {};
  bool finite = true;
  for (int j = 0; j < count; ++j)
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        linear[r][c] += bones[j].linear[r][c];
        finite = finite && std::isfinite(bones[j].linear[r][c]);
      }
      shift[r] += bones[j].shift[r];
      finite = finite && std::isfinite(bones[j].shift[r]);
    }
  MotionSum m;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      m.linear[r][c] = static_cast<float>(linear[r][c]);
      finite = finite && std::isfinite(m.linear[r][c]);
    }
    m.shift[r] = static_cast<float>(shift[r]);
    finite = finite && std::isfinite(m.shift[r]);
  }
  m.finite = finite;
  return m;
}

}  // namespace skelvane
