#pragma once
// Normals of eight vertices: the move into world space and the blend of the
// bones' linear parts. Inline, so that each instruction-set variant of the
// vertex loop compiles them for its own target; like the points, each lane
// computes exactly what the plain expressions compute.
#include <cfloat>

#include "deform/lanes.h"
#include "deform/lanes_double.h"

namespace skelvane {

namespace lanes {

// v times the reciprocal of its length, in double; lanes whose squared
// length is zero or not finite take keep instead.
[[gnu::always_inline]] inline Points8 unitOrKeep(const Points8& v, const Points8& keep) {
  const D8 x = widen(v.x), y = widen(v.y), z = widen(v.z);
  const D8 squared = x * x + y * y + z * z;
  const L8 usable = (squared > 0.0) & (squared <= DBL_MAX);
  const D8 inverse = splatD8(1.0) / sqrt8(select(usable, squared, splatD8(1.0)));
  const I8 use = narrowMask(usable);
  return {use ? narrow(x * inverse) : keep.x, use ? narrow(y * inverse) : keep.y, use ? narrow(z * inverse) : keep.z};
}

// n·k for row-vector normals and the matrix of objectNormalMatrix, as unit vectors.
[[gnu::always_inline]] inline Points8 normalsToWorld(const Points8& n, const float (*k)[3]) {
  const Points8 turned = {n.x * k[0][0] + n.y * k[1][0] + n.z * k[2][0],
                          n.x * k[0][1] + n.y * k[1][1] + n.z * k[2][1],
                          n.x * k[0][2] + n.y * k[1][2] + n.z * k[2][2]};
  return unitOrKeep(turned, n);
}

// A 3 × 3 matrix per lane, m[r][c] as frameMotionLinear lays it out. The
// loops over it are unrolled so that its entries stay in registers.
struct Linear8 {
  F8 m[3][3];
};

// s + a · weight.
[[gnu::always_inline]] inline void addLinear(Linear8& s, const float (*a)[3], F8 weight) {
#pragma GCC unroll 3
  for (int r = 0; r < 3; ++r)
#pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) s.m[r][c] = s.m[r][c] + a[r][c] * weight;
}

// s + a · weight in the lanes of mask; +0 is added in the others, which
// leaves a sum that started at +0 as it was.
[[gnu::always_inline]] inline void addLinear(Linear8& s, const float (*a)[3], F8 weight, I8 mask) {
#pragma GCC unroll 3
  for (int r = 0; r < 3; ++r)
#pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) s.m[r][c] = s.m[r][c] + (mask ? a[r][c] * weight : F8{});
}

// cofactor(l) · n as a unit vector, negated where det l < 0 so that it is the
// inverse transpose up to a positive scale; lanes where it has no length keep n.
[[gnu::always_inline]] inline Points8 cofactorNormals(const Linear8& l, const Points8& n) {
  const F8(&m)[3][3] = l.m;
  const F8 c0x = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const F8 c0y = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const F8 c0z = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const F8 c1x = m[2][1] * m[0][2] - m[2][2] * m[0][1];
  const F8 c1y = m[2][2] * m[0][0] - m[2][0] * m[0][2];
  const F8 c1z = m[2][0] * m[0][1] - m[2][1] * m[0][0];
  const F8 c2x = m[0][1] * m[1][2] - m[0][2] * m[1][1];
  const F8 c2y = m[0][2] * m[1][0] - m[0][0] * m[1][2];
  const F8 c2z = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  const F8 det = m[0][0] * c0x + m[0][1] * c0y + m[0][2] * c0z;
  const F8 x = c0x * n.x + c0y * n.y + c0z * n.z;
  const F8 y = c1x * n.x + c1y * n.y + c1z * n.z;
  const F8 z = c2x * n.x + c2y * n.y + c2z * n.z;
  const I8 mirrored = det < 0.0f;
  return unitOrKeep({mirrored ? -x : x, mirrored ? -y : y, mirrored ? -z : z}, n);
}

}  // namespace lanes

}  // namespace skelvane
