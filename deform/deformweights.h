#pragma once
// The weights the deformation blends each vertex with, for those who take
// them elsewhere: a vertex's bones and their weights exactly as deformMesh
// uses them at a time, exclusions, the floor at 1/65000 of the strongest and
// the all-bones-at-1 case included.
#include "deform/skeletonsource.h"
#include "host/point3.h"

namespace skelvane {

struct BlendWeight {
  int bone;      // the slot in the skeleton's bone list
  float weight;  // above 1e-12; the blend divides by the vertex's sum
};

using BlendWeightVisit = void (*)(void* context, int vertex, const BlendWeight* weights, int count);

// Calls visit once for every vertex of points (in world space, as the pass
// takes them), in order, with its weights in bone order; count 0 for a vertex
// that no bone moves, and for every vertex while the deformation is off or
// has no bone at t. False, with nothing visited, when the scratch cannot be
// had.
bool deformationWeights(SkeletonSource* skeleton, TimeValue t, const Point3* points, int n, BlendWeightVisit visit,
                        void* context);

}  // namespace skelvane
