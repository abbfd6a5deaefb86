#pragma once
// The blend of eight vertices from their floored weights. Inline, so that
// each instruction-set variant of the vertex loop compiles it for its own
// target.
#include <cstring>

#include "deform/floats.h"
#include "deform/lanes.h"
#include "deform/passbone.h"

// w as weighBlock writes it. Each bone whose weight exceeds 1e-12 adds its
// weight times the point carried through its unit coordinates from the master
// frame to the current frame; the sum is divided by the total weight when that
// exceeds 1e-12. Lanes outside activeMask keep their point.
[[gnu::always_inline]] inline lanes::Points8 blendBlock(const PassBone* bones, int count, const lanes::Points8& p,
                                                       const float* w, unsigned activeMask) {
  using namespace lanes;
  F8 sx = {}, sy = {}, sz = {}, total = {};
  for (int j = 0; j < count; ++j) {
    F8 weight;
    std::memcpy(&weight, w + 8 * j, sizeof weight);
    const I8 blended = weight >= kAbove1e12;
    const unsigned lanesBlended = bits(blended);
    if (!lanesBlended) continue;
    const PassBone& b = bones[j];
    const F8 dx = p.x - b.vOrigin[0], dy = p.y - b.vOrigin[1], dz = p.z - b.vOrigin[2];
    const F8 lx = dx * b.vAxes[0][0] + dy * b.vAxes[1][0] + dz * b.vAxes[2][0];
    const F8 ly = dx * b.vAxes[0][1] + dy * b.vAxes[1][1] + dz * b.vAxes[2][1];
    const F8 lz = dx * b.vAxes[0][2] + dy * b.vAxes[1][2] + dz * b.vAxes[2][2];
    const F8 ux = lx / b.vHalf[0], uy = ly / b.vHalf[1], uz = lz / b.vHalf[2];
    const F8 cx = ux * b.vCurHalf[0], cy = uy * b.vCurHalf[1], cz = uz * b.vCurHalf[2];
    const F8 qx = cx * b.vCurAxes[0][0] + cy * b.vCurAxes[0][1] + cz * b.vCurAxes[0][2] + b.vCurOrigin[0];
    const F8 qy = cx * b.vCurAxes[1][0] + cy * b.vCurAxes[1][1] + cz * b.vCurAxes[1][2] + b.vCurOrigin[1];
    const F8 qz = cx * b.vCurAxes[2][0] + cy * b.vCurAxes[2][1] + cz * b.vCurAxes[2][2] + b.vCurOrigin[2];
    // A sum that starts at +0 never becomes -0, so adding +0 in the lanes a
    // bone skips leaves it as it was.
    if (lanesBlended == 0xFFu) {
      sx = sx + qx * weight;
      sy = sy + qy * weight;
      sz = sz + qz * weight;
      total = total + weight;
    } else {
      sx = sx + (blended ? qx * weight : F8{});
      sy = sy + (blended ? qy * weight : F8{});
      sz = sz + (blended ? qz * weight : F8{});
      total = total + (blended ? weight : F8{});
    }
  }
  const I8 divide = total >= kAbove1e12;
  const F8 inverse = 1.0f / total;
  const I8 moved = laneMask(activeMask);
  Points8 r;
  r.x = moved ? (divide ? sx * inverse : sx) : p.x;
  r.y = moved ? (divide ? sy * inverse : sy) : p.y;
  r.z = moved ? (divide ? sz * inverse : sz) : p.z;
  return r;
}
