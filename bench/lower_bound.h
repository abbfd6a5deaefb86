#pragma once
// The least work a blend of the same vertices and bones can do, for the
// steady state to be measured against: each vertex the weighted mean of its
// images under one affine map per bone, with the weights read from memory.
// No weighing, no unit coordinates, no rule of the pass beyond the blend.
#include <vector>

#include "bench_rig.h"
#include "deform/keptweights.h"
#include "deform/lanes.h"

using namespace skelvane;

// p ↦ m · (p, 1) on eight lanes.
struct BoneMotion {
  lanes::F8 m[3][4];
};

class LowerBoundBlend {
 public:
  // kept: the binding's cache's weights for the rig, read out into one
  // coefficient per bone and vertex; maps: the bones' motions from the
  // master time to t.
  LowerBoundBlend(BenchRig& rig, const KeptWeights& kept, TimeValue t);
  // Writes the blended vertices; in parallel pieces as the pass runs.
  void run(Point3* out) const;

 private:
  const Point3* points_;
  int count_;
  std::vector<float> weights_;  // per block, bones × 8
  std::vector<BoneMotion> motions_;
};
