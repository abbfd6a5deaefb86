/*
 * Rearranges assimp's matrices and quaternions for the host, tests values for NaN and infinity,
 * and turns animation times into host ticks. The two rearrangements check nothing, so unchecked
 * input needs isFinite first.
 */
#include "scene/import/assimp_convert.h"

#include <cmath>

namespace scene {

Matrix3 toMatrix3(const aiMatrix4x4& m) {
  return Matrix3(Point3(m.a1, m.b1, m.c1), Point3(m.a2, m.b2, m.c2), Point3(m.a3, m.b3, m.c3),
                 Point3(m.a4, m.b4, m.c4));
}

Quat toQuat(const aiQuaternion& q) { return Quat(q.x, q.y, q.z, q.w); }

bool isFinite(const aiMatrix4x4& m) {
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 4; ++c)
      if (!std::isfinite(m[r][c])) return false;
  return true;
}

bool isFinite(const aiVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool isFinite(const aiQuaternion& q) {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

bool toHostTicks(double animationTicks, double ticksPerSecond, TimeValue& out) {
  if (!std::isfinite(animationTicks) || !std::isfinite(ticksPerSecond) || ticksPerSecond < 0) return false;
  const double rate = ticksPerSecond == 0 ? DEFAULT_ANIMATION_TICKS_PER_SECOND : ticksPerSecond;
  // 50 ticks at 25 per second are 2 seconds, so twice TICKS_PER_SECOND; a quotient that overflows
  // to infinity fails the range test below.
  const double ticks = std::round(animationTicks / rate * TICKS_PER_SECOND);
  // The extreme values stand for the infinities.
  if (!(ticks > double(TIME_NEGINFINITY)) || !(ticks < double(TIME_POSINFINITY))) return false;
  // The range test makes this cast defined; out stays untouched on every false return.
  out = static_cast<TimeValue>(ticks);
  return true;
}

}  // namespace scene
