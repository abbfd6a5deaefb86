/*
 * Weighs points against a skeleton's bones. prepare must return Ready first: it sizes one block
 * from the bone count and fills the bone records, which weigh then reads for each point while
 * overwriting the same weight array. dominantBone reduces such an array to one bone index and
 * keeps no state.
 */
#include "deform/toolpass.h"

#include "deform/floats.h"
#include "deform/weights.h"

namespace skelvane {

void ToolPass::release() {
  storage_.reset();
  bones_ = nullptr;
  weights_ = nullptr;
  count_ = 0;
}

ToolPassStart ToolPass::prepare(SkeletonSource* skeleton, TimeValue hostTime, TimeValue passTime) {
  release();
  if (!skeleton) return ToolPassStart::NotRun;
  float minWidth = 0.0f;
  if (IParamBlock* params = skeleton->parameters()) {
    Interval valid = FOREVER;
    params->GetValue(PARAM_MIN_WIDTH, hostTime, minWidth, valid);
  }
  minWidth = floorBelow(minWidth, kFloor1e12);

  const int nb = skeleton->boneCount();
  if (nb < 1) return ToolPassStart::NotRun;
  if (!storage_.tryAllocate((sizeof(ToolPassBone) + sizeof(float)) * static_cast<size_t>(nb)))
    return ToolPassStart::NotRun;
  bones_ = reinterpret_cast<ToolPassBone*>(storage_.data());
  // The floats start right after the last record and are aligned there, since a record holds
  // floats itself and its size is a multiple of their alignment.
  weights_ = reinterpret_cast<float*>(bones_ + nb);
  count_ = nb;

  InfluenceTable* table = skeleton->influenceTable();
  for (int j = 0; j < nb; ++j) {
    INode* node = skeleton->boneAt(j);
    const BoneKind kind = classifyBone(node);
    if (!node || kind == None) {
      // Records 0 to j − 1 are already built; dropping them resets the count to 0, so weigh would
      // loop over nothing and return null.
      release();
      return ToolPassStart::UnusableBone;
    }
    ToolPassBone& b = bones_[j];
    computeBoneFrame(node, passTime, minWidth, kind, b.frame);
    const BoneInfluence* record = lookupInfluence(table, node);
    const float falloff = record ? floorNotAbove(record->falloff, kFloor1e8) : 1.0f;
    b.scaledSize = frameSize(b.frame) * falloff;
    b.effectiveStrength = record ? floorNotAbove(record->strength, kFloor1e8) : 1.0f;
    b.selected = record && record->selected ? 1 : 0;
  }
  return ToolPassStart::Ready;
}

const float* ToolPass::weigh(const Point3& p) {
  for (int j = 0; j < count_; ++j) {
    const ToolPassBone& b = bones_[j];
    weights_[j] = static_cast<float>(boneWeight(b.frame, p, b.scaledSize, b.effectiveStrength));
  }
  return weights_;
}

int dominantBone(const float* weights, int count, int start) {
  int best = start;
  float bestWeight = 0.0f;
  for (int j = 0; j < count; ++j) {
    // A NaN weight fails this test too. Weights 0.2, 0.5, 0.5 with start 2 give 1: j = 1 takes the
    // lead and j = 2 only equals it.
    if (weights[j] > bestWeight) {
      best = j;
      bestWeight = weights[j];
    }
  }
  return best;
}

}  // namespace skelvane
