/*
 * Reads the skeleton's parameters and fills one bone slot from its node and influence record,
 * measuring the bone at the master time for weighting and at t for its motion.
 */
#include "deform/deformbones.h"

#include "deform/floats.h"

namespace skelvane {

DeformParams readDeformParams(SkeletonSource* skeleton, TimeValue t) {
  DeformParams p;
  IParamBlock* params = skeleton ? skeleton->parameters() : nullptr;
  int masterTime = 0;
  if (params) {
    Interval iv = FOREVER;
    params->GetValue(PARAM_OFF, t, p.off, iv);
    params->GetValue(PARAM_MASTER_FRAME, t, masterTime, iv);
    params->GetValue(PARAM_MIN_WIDTH, t, p.minWidth, iv);
  }
  p.masterTime = masterTime;
  p.minWidth = floorBelow(p.minWidth, kFloor1e12);
  return p;
}

void prepareBone(WeightedBone& b, BoneFrame& current, INode* node, InfluenceTable* table, TimeValue master,
                 TimeValue t, float minWidth, int vertexCount) {
  b.node = node;
  b.kind = classifyBone(node);
  b.excluded = nullptr;
  // The frames, size and strength stay unwritten here, so callers must test kind before reading
  // them.
  if (b.kind == None) return;
  BoneInfluence* influence = lookupInfluence(table, node);
  computeBoneFrame(node, master, minWidth, b.kind, b.masterFrame);
  const float falloff = influence ? floorNotAbove(influence->falloff, kFloor1e8) : 1.0f;
  // A longest half-extent of 5 with falloff 2 gives 10 * 2 = 20.
  b.scaledSize = frameSize(b.masterFrame) * falloff;
  b.strength = influence ? floorNotAbove(influence->strength, kFloor1e8) : 1.0f;
  computeBoneFrame(node, t, minWidth, b.kind, current);
  // The bits are indexed by vertex, so they mean something only for the count they were made for.
  if (influence && influence->vertexCount == static_cast<uint32_t>(vertexCount)) b.excluded = influenceBits(influence);
}

}  // namespace skelvane
