#pragma once
// The common part of the tool-side passes over a bound mesh: every bone's
// frame, scaled size and strength taken once at the pass time, then for each
// point one weight per bone, which the variant turns into its own result.
// Unlike the deformation, the passes consult no exclusion set, apply no weight
// floor and blend nothing.
#include <cstddef>
#include <cstdint>

#include "base/buffer.h"
#include "deform/boneframe.h"
#include "deform/skeletonsource.h"
#include "host/object.h"

namespace skelvane {

struct ToolPassBone {
  BoneFrame frame;
  float scaledSize;         // frameSize × the record's falloff (floored at 1e-8), or frameSize without record
  float effectiveStrength;  // the record's strength floored at 1e-8, or 1 without record
  uint8_t selected;         // 1 when the bone has a record whose selected is set
};

// How a pass's preparation ended.
enum class ToolPassStart {
  Ready,
  NotRun,        // no skeleton, no bones, or no storage
  UnusableBone,  // a slot holds no usable bone, which the caller tells its user
};

class ToolPass {
 public:
  ToolPass() = default;
  ToolPass(const ToolPass&) = delete;
  ToolPass& operator=(const ToolPass&) = delete;

  // Reads the minimum width (parameter 2) at hostTime and builds every bone's
  // data at passTime; anything but Ready leaves the pass without bones.
  ToolPassStart prepare(SkeletonSource* skeleton, TimeValue hostTime, TimeValue passTime);

  int boneCount() const { return count_; }
  const ToolPassBone& bone(int j) const { return bones_[j]; }

  // Every bone's weight for the world point p, in bone order, in the pass's
  // own array: valid until the next call.
  const float* weigh(const Point3& p);

  // Calls visit(i, weights) for the points i = 0 … n − 1 of obj, each taken to
  // world space by toWorld. Nothing is allocated per point.
  template <class Visit>
  void forEachPoint(Object* obj, int n, const Matrix3& toWorld, Visit&& visit) {
    for (int i = 0; i < n; ++i) visit(i, weigh(obj->GetPoint(i) * toWorld));
  }

 private:
  void release();

  // One block for the bones and the per-point weights, so the point loop
  // allocates nothing; bones_ and weights_ point into it.
  Buffer<std::byte> storage_;
  ToolPassBone* bones_ = nullptr;
  float* weights_ = nullptr;
  int count_ = 0;
};

// The bone whose weight is strictly greater than every earlier one's, scanning
// from index 0 with best = start and a best weight of 0: ties go to the lower
// index, and a point whose weights are all 0 keeps start.
int dominantBone(const float* weights, int count, int start);

}  // namespace skelvane
