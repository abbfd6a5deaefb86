#pragma once
// The weights of eight vertices for every bone, as the pass floors them.
// Inline, so that each instruction-set variant of the vertex loop compiles
// it for its own target.
#include <cstddef>
#include <cstring>
#include <limits>

#include "deform/falloff_lanes.h"
#include "deform/floats.h"
#include "deform/lanes.h"
#include "deform/lanes_double.h"
#include "deform/passbone.h"

namespace skelvane {

namespace block_detail {

// zoneDistance on eight lanes of local coordinates, operation for operation.
[[gnu::always_inline]] inline lanes::D8 zoneDistanceLanes(const PassBone& b, lanes::F8 lx, lanes::F8 ly,
                                                          lanes::F8 lz) {
  using namespace lanes;
  const D8 x = widen(lx), y = widen(ly), z = widen(lz);
  const D8 xx = x * x, yy = y * y, zz = z * z;
  const D8 r = sqrt8(xx + yy + zz);
  const D8 e = sqrt8(xx / b.halfSquared[0] + yy / b.halfSquared[1] + zz / b.halfSquared[2]);
  const D8 s = select(r * 1e-12 >= e, r * 1e12, r / e);
  const D8 d = r - b.margin - s;
  return select(r < 1e-12, splatD8(-12.0), d);
}

}  // namespace block_detail

// Block b holds vertices 8b ... 8b + 7. Writes w[j * 8 + k], the weight of
// bone j for lane k: 0 where bone j is not active, else its weight after the
// 1/65000 floor (or 1 when no weight exceeds 1e-12), and in floor the weight
// a floored bone has in each lane (0 in lanes without an active bone).
// Returns the lanes for which at least one bone is active.
[[gnu::always_inline]] inline unsigned weighBlock(const PassBone* bones, int count, size_t block,
                                                  const lanes::Points8& p, float* w, lanes::F8& floor) {
  using namespace lanes;
  using namespace block_detail;
  constexpr float largest = std::numeric_limits<float>::max();
  F8 maxWeight = {};
  unsigned anyActive = 0;
  for (int j = 0; j < count; ++j) {
    const PassBone& b = bones[j];
    const unsigned active = activeLanes(b, block);
    F8 weight = {};
    if (active) {
      anyActive |= active;
      F8 lx, ly, lz;
      toMasterLocal(b, p, lx, ly, lz);
      // Lanes past the bone's zero bound weigh exactly 0 without the distance.
      const F8 r2 = lx * lx + ly * ly + lz * lz;
      const unsigned needed = active & ~bits((r2 >= b.zeroFrom) & (r2 <= largest));
      if (needed) weight = laneMask(needed) ? falloffLanes(zoneDistanceLanes(b, lx, ly, lz), b.slope) : F8{};
      maxWeight = weight > maxWeight ? weight : maxWeight;
    }
    store8(w + 8 * j, weight);
  }
  floor = F8{};
  if (!anyActive) return 0;

  const I8 strong = maxWeight >= kAbove1e12;
  const F8 floorWeight = maxWeight * kWeightFloorRatio;
  floor = laneMask(anyActive) ? (strong ? floorWeight : splat8(1.0f)) : F8{};
  for (int j = 0; j < count; ++j) {
    const unsigned active = activeLanes(bones[j], block);
    if (!active) continue;
    const F8 weight = load8(w + 8 * j);
    const F8 floored = strong ? (weight < floorWeight ? floorWeight : weight) : splat8(1.0f);
    store8(w + 8 * j, laneMask(active) ? floored : F8{});
  }
  return anyActive;
}

}  // namespace skelvane
