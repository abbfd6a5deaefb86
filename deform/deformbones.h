#pragma once
// What the deformation reads of a skeleton at one evaluation: its three
// parameters and, per bone slot, the bone's kind, record, frames, scaled size
// and strength. Shared by the deformation pass and by the report of the
// weights it gives.
#include "deform/boneframe.h"
#include "deform/deformcache.h"
#include "deform/skeletonsource.h"

namespace skelvane {

struct DeformParams {
  int off = 0;
  TimeValue masterTime = 0;
  float minWidth = 0;  // floored at 1e-12 as the weighting takes it
};

// The parameters read at t; the block's defaults of 0 when there is none.
DeformParams readDeformParams(SkeletonSource* skeleton, TimeValue t);

// Kind, record, master frame, scaled size and strength of one bone slot, and
// its current frame at t; a record of another vertex count keeps its falloff
// and strength but excludes nothing.
void prepareBone(WeightedBone& b, BoneFrame& current, INode* node, InfluenceTable* table, TimeValue master,
                 TimeValue t, float minWidth, int vertexCount);

}  // namespace skelvane
