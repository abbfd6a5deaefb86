#pragma once
// The blend of eight vertices from their coefficients. Inline, so that each
// instruction-set variant of the vertex loop compiles it for its own target.
//
// A block's coefficients are kept compact. Every bone a vertex's weight was
// floored for has the same coefficient there, the lane's floor coefficient;
// only the bones that differ from it in some lane of the block (the near
// ones, and those a lane excludes) are listed, each with its differences. The
// blend is then the floor coefficients times the sum of every bone's motion,
// plus the listed bones' motions times their differences: the same sum as
// bone by bone, rounded otherwise, with a few bones' worth of work and memory
// per block instead of every bone's.
#include <cstdint>
#include <cstring>

#include "deform/floats.h"
#include "deform/keptweights.h"
#include "deform/lanes.h"
#include "deform/normal_lanes.h"
#include "deform/passbone.h"

namespace skelvane {

// block + 8 holds the floored weights of count bones as weighBlock writes
// them, floor the weight of a floored bone per lane. Each bone's coefficient
// is its weight where that exceeds 1e-12 and 0 elsewhere, times 1/total where
// the total of those weights (summed in bone order) exceeds 1e-12. Leaves the
// floor coefficients in block[0 ... 7] and, from block + 8 on, the
// differences of the listed bones, whose positions go to listed; returns how
// many are listed.
[[gnu::always_inline]] inline unsigned compactCoefficients(int count, float* block, lanes::F8 floor,
                                                           uint16_t* listed) {
  using namespace lanes;
  float* w = block + 8;
  F8 total = {};
  for (int j = 0; j < count; ++j) {
    const F8 weight = load8(w + 8 * j);
    total = total + (weight >= kAbove1e12 ? weight : F8{});
  }
  const F8 factor = total >= kAbove1e12 ? 1.0f / total : splat8(1.0f);
  const F8 shared = floor >= kAbove1e12 ? floor * factor : F8{};
  // Differences overwrite weights already read: listed bone n ≤ bone j.
  unsigned n = 0;
  for (int j = 0; j < count; ++j) {
    const F8 weight = load8(w + 8 * j);
    const F8 c = weight >= kAbove1e12 ? weight * factor : F8{};
    if (bits(c != shared)) {
      store8(w + 8 * n, c - shared);
      listed[n++] = uint16_t(j);
    }
  }
  store8(block, shared);
  return n;
}

// The coefficient-weighted sum of the bones' motions, one affine map per lane.
struct BlendedMotion {
  lanes::Linear8 linear;
  lanes::F8 shift[3];
};

// Adds weight × bone's motion in the lanes of used.
[[gnu::always_inline]] inline void addMotion(BlendedMotion& m, const PassBone& b, lanes::F8 weight, lanes::I8 used,
                                             unsigned lanesUsed) {
  using namespace lanes;
  if (lanesUsed == 0xFFu) {
    addLinear(m.linear, b.linear, weight);
    for (int r = 0; r < 3; ++r) m.shift[r] = m.shift[r] + b.shift[r] * weight;
  } else {
    addLinear(m.linear, b.linear, weight, used);
    for (int r = 0; r < 3; ++r) m.shift[r] = m.shift[r] + (used ? b.shift[r] * weight : F8{});
  }
}

// The blended motion of a block from its compact coefficients. When some
// motion is not finite, bone by bone instead, each with its own coefficient
// and only in the lanes where that is not 0, so that such a bone spoils only
// the lanes it moves.
[[gnu::always_inline]] inline BlendedMotion blendMotions(const PassBone* bones, int count, const MotionSum& sum,
                                                        const float* block, const uint16_t* listed, unsigned n) {
  using namespace lanes;
  const F8 shared = load8(block);
  BlendedMotion m;
  if (sum.finite) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) m.linear.m[r][c] = shared * sum.linear[r][c];
      m.shift[r] = shared * sum.shift[r];
    }
    for (unsigned i = 0; i < n; ++i) {
      const PassBone& b = bones[listed[i]];
      const F8 d = load8(block + 8 + 8 * i);
      addLinear(m.linear, b.linear, d);
      for (int r = 0; r < 3; ++r) m.shift[r] = m.shift[r] + b.shift[r] * d;
    }
    return m;
  }
  m = {};
  unsigned i = 0;
  for (int j = 0; j < count; ++j) {
    F8 c = shared;
    if (i < n && listed[i] == j) c = c + load8(block + 8 + 8 * i++);
    const I8 used = c > 0.0f;
    const unsigned lanesUsed = bits(used);
    if (lanesUsed) addMotion(m, bones[j], c, used, lanesUsed);
  }
  return m;
}

// Each lane of activeMask becomes its point through the blended map; the
// other lanes keep their point.
[[gnu::always_inline]] inline lanes::Points8 movePoints(const BlendedMotion& m, const lanes::Points8& p,
                                                       unsigned activeMask) {
  using namespace lanes;
  const F8(&a)[3][3] = m.linear.m;
  const F8 x = a[0][0] * p.x + a[0][1] * p.y + a[0][2] * p.z + m.shift[0];
  const F8 y = a[1][0] * p.x + a[1][1] * p.y + a[1][2] * p.z + m.shift[1];
  const F8 z = a[2][0] * p.x + a[2][1] * p.y + a[2][2] * p.z + m.shift[2];
  const I8 moved = laneMask(activeMask);
  return {moved ? x : p.x, moved ? y : p.y, moved ? z : p.z};
}

// The normals n of the same eight vertices through the cofactor matrix of
// the blended linear part. Lanes outside activeMask keep their normal.
[[gnu::always_inline]] inline lanes::Points8 moveNormals(const BlendedMotion& m, const lanes::Points8& n,
                                                        unsigned activeMask) {
  using namespace lanes;
  const Points8 turned = cofactorNormals(m.linear, n);
  const I8 moved = laneMask(activeMask);
  return {moved ? turned.x : n.x, moved ? turned.y : n.y, moved ? turned.z : n.z};
}

}  // namespace skelvane
