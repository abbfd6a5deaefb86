#pragma once
// The blend of eight vertices from their coefficients. Inline, so that each
// instruction-set variant of the vertex loop compiles it for its own target.
#include <cstring>

#include "deform/floats.h"
#include "deform/lanes.h"
#include "deform/normal_lanes.h"
#include "deform/passbone.h"

namespace skelvane {

namespace block_blend_detail {

[[gnu::always_inline]] inline lanes::F8 load8(const float* p) {
  lanes::F8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace block_blend_detail

// Turns w, the floored weights weighBlock wrote, into the blend's
// coefficients in place: a bone's weight where it exceeds 1e-12 and 0
// elsewhere, times 1/total where the total of those weights exceeds 1e-12.
// The total is summed in bone order, as the blend of the unit coordinates
// sums it. Kept with the weights, so that a steady frame blends without a
// division.
[[gnu::always_inline]] inline void blendCoefficients(int count, float* w) {
  using namespace lanes;
  using block_blend_detail::load8;
  F8 total = {};
  for (int j = 0; j < count; ++j) {
    const F8 weight = load8(w + 8 * j);
    total = total + (weight >= kAbove1e12 ? weight : F8{});
  }
  const F8 factor = total >= kAbove1e12 ? 1.0f / total : splat8(1.0f);
  for (int j = 0; j < count; ++j) {
    const F8 weight = load8(w + 8 * j);
    const F8 c = weight >= kAbove1e12 ? weight * factor : F8{};
    std::memcpy(w + 8 * j, &c, sizeof c);
  }
}

// The coefficient-weighted sum of the bones' motions, one affine map per lane.
struct BlendedMotion {
  lanes::Linear8 linear;
  lanes::F8 shift[3];
};

// c as blendCoefficients leaves it. Bones with a coefficient of 0 in a lane
// add nothing there, so that a bone whose motion is not finite spoils only the
// lanes it moves.
[[gnu::always_inline]] inline BlendedMotion blendMotions(const PassBone* bones, int count, const float* c) {
  using namespace lanes;
  BlendedMotion m = {};
  for (int j = 0; j < count; ++j) {
    const F8 weight = block_blend_detail::load8(c + 8 * j);
    const I8 used = weight > 0.0f;
    const unsigned lanesUsed = bits(used);
    if (!lanesUsed) continue;
    const PassBone& b = bones[j];
    if (lanesUsed == 0xFFu) {
      addLinear(m.linear, b.linear, weight);
      for (int r = 0; r < 3; ++r) m.shift[r] = m.shift[r] + b.shift[r] * weight;
    } else {
      addLinear(m.linear, b.linear, weight, used);
      for (int r = 0; r < 3; ++r) m.shift[r] = m.shift[r] + (used ? b.shift[r] * weight : F8{});
    }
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
