#pragma once
// Conversions from assimp's values to the host's. Assimp's matrices act on
// column vectors (p' = M·p) and are stored row by row; the host's act on row
// vectors (p' = p·M), so each host row is an assimp column. Both quaternions
// rotate v to q·v·q*, so only the order of the fields differs.
#include <assimp/types.h>

#include "host/matrix3.h"
#include "host/point3.h"
#include "host/quat.h"
#include "host/types.h"

namespace scene {

// The affine part; the projective bottom row is not kept.
Matrix3 toMatrix3(const aiMatrix4x4& m);
Quat toQuat(const aiQuaternion& q);
inline Point3 toPoint3(const aiVector3D& v) { return {v.x, v.y, v.z}; }

// Every entry of the affine part is a finite number.
bool isFinite(const aiMatrix4x4& m);
bool isFinite(const aiVector3D& v);
bool isFinite(const aiQuaternion& q);

// Assimp's files without a rate are taken at 25 ticks per second.
constexpr double DEFAULT_ANIMATION_TICKS_PER_SECOND = 25.0;

// An animation time in the animation's ticks as host ticks, rounded to the
// nearest. False when either number is not finite, the rate is negative, or
// the result falls outside the host's finite times.
bool toHostTicks(double animationTicks, double ticksPerSecond, TimeValue& out);

}  // namespace scene
