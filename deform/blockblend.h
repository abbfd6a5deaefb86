#pragma once
// The blend of eight vertices from their floored weights. Inline, so that
// each instruction-set variant of the vertex loop compiles it for its own
// target.
#include <cstring>

#include "deform/floats.h"
#include "deform/lanes.h"
#include "deform/normal_lanes.h"
#include "deform/passbone.h"

namespace skelvane {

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
    F8 lx, ly, lz;
    toMasterLocal(b, p, lx, ly, lz);
    // frameToUnit of the master frame, then frameFromUnit of the current one.
    const F8 ux = lx / b.half[0], uy = ly / b.half[1], uz = lz / b.half[2];
    const F8 cx = ux * b.curHalf[0], cy = uy * b.curHalf[1], cz = uz * b.curHalf[2];
    const F8 qx = cx * b.curAxes[0][0] + cy * b.curAxes[0][1] + cz * b.curAxes[0][2] + b.curOrigin[0];
    const F8 qy = cx * b.curAxes[1][0] + cy * b.curAxes[1][1] + cz * b.curAxes[1][2] + b.curOrigin[1];
    const F8 qz = cx * b.curAxes[2][0] + cy * b.curAxes[2][1] + cz * b.curAxes[2][2] + b.curOrigin[2];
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

// The normals n of the same eight vertices, blended with the same weights:
// the bones' linear parts summed as blendBlock sums the points, divided by
// the same total, and each normal taken through the cofactor matrix of that
// sum. Lanes outside activeMask keep their normal. A loop of its own, after
// the points', so that neither loop's sums crowd the other's out of the
// registers.
[[gnu::always_inline]] inline lanes::Points8 blendNormalsBlock(const PassBone* bones, int count, const float* w,
                                                              unsigned activeMask, const lanes::Points8& n) {
  using namespace lanes;
  Linear8 linear = {};
  F8 total = {};
  for (int j = 0; j < count; ++j) {
    F8 weight;
    std::memcpy(&weight, w + 8 * j, sizeof weight);
    const I8 blended = weight >= kAbove1e12;
    const unsigned lanesBlended = bits(blended);
    if (lanesBlended == 0xFFu) {
      addLinear(linear, bones[j].linear, weight);
      total = total + weight;
    } else if (lanesBlended) {
      addLinear(linear, bones[j].linear, weight, blended);
      total = total + (blended ? weight : F8{});
    }
  }
  scaleLinear(linear, 1.0f / total, total >= kAbove1e12);
  const Points8 blended = cofactorNormals(linear, n);
  const I8 moved = laneMask(activeMask);
  return {moved ? blended.x : n.x, moved ? blended.y : n.y, moved ? blended.z : n.z};
}

}  // namespace skelvane
