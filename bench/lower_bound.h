#pragma once
// The least work a blend of the same vertices and bones can do, for the
// steady state to be measured against: each vertex the weighted mean of its
// images under one affine map per bone, with the weights read from memory.
// No weighing, no unit coordinates, no rule of the pass beyond the blend.
#include <vector>

#include "bench_rig.h"
#include "deform/lanes.h"

using namespace skelvane;

// p ↦ m · (p, 1) on eight lanes.
struct BoneMotion {
  lanes::F8 m[3][4];
};

class LowerBoundBlend {
 public:
  // weights: as the binding's cache keeps them for the rig; maps: the bones'
  // motions from the master time to t.
  LowerBoundBlend(BenchRig& rig, const float* weights, TimeValue t);
  // Writes the blended vertices; in parallel pieces as the pass runs.
  void run(Point3* out) const;

 private:
  const Point3* points_;
  int count_;
  const float* weights_;
  std::vector<BoneMotion> motions_;
};
