#pragma once
// The common part of the tool-side passes over a bound mesh: every bone's
// frame, scaled size and strength taken once at the pass time, then for each
// point one weight per bone, which the variant turns into its own result.
// Unlike the deformation, the passes consult no exclusion set, apply no weight
// floor and blend nothing.
#include <cstdint>

#include "deform/boneframe.h"
#include "deform/skeletonsource.h"
#include "host/object.h"
#include "platform/windowsystem.h"
#include "ui/cursors.h"

struct ToolPassBone {
  BoneFrame frame;
  float scaledSize;         // frameSize × the record's falloff (floored at 1e-8), or frameSize without record
  float effectiveStrength;  // the record's strength floored at 1e-8, or 1 without record
  uint8_t selected;         // 1 when the bone has a record whose selected is set
};

class ToolPass {
 public:
  ToolPass() = default;
  ~ToolPass();
  ToolPass(const ToolPass&) = delete;
  ToolPass& operator=(const ToolPass&) = delete;

  // Reads the minimum width (parameter 2) at hostTime and builds every bone's
  // data at passTime. False when the pass cannot run: the skeleton has no
  // bones, the storage cannot be had, or a slot holds no usable bone, which
  // is told as string 64 in a box owned by owner.
  bool prepare(SkeletonSource* skeleton, TimeValue hostTime, TimeValue passTime, platform::Window owner);

  int boneCount() const { return count_; }
  const ToolPassBone& bone(int j) const { return bones_[j]; }

  // Every bone's weight for the world point p, in bone order, in the pass's
  // own array: valid until the next call.
  const float* weigh(const Point3& p);

  // Calls visit(i, weights) for the points i = 0 … n − 1 of obj, each taken to
  // world space by toWorld, with the wait cursor shown meanwhile. Nothing is
  // allocated per point.
  template <class Visit>
  void forEachPoint(Object* obj, int n, const Matrix3& toWorld, Visit&& visit) {
    WaitCursorScope wait;
    for (int i = 0; i < n; ++i) visit(i, weigh(obj->GetPoint(i) * toWorld));
  }

 private:
  void release();

  ToolPassBone* bones_ = nullptr;
  float* weights_ = nullptr;  // in the same block as bones_
  int count_ = 0;
};

// The bone whose weight is strictly greater than every earlier one's, scanning
// from index 0 with best = start and a best weight of 0: ties go to the lower
// index, and a point whose weights are all 0 keeps start.
int dominantBone(const float* weights, int count, int start);
