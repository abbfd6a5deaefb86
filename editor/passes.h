#pragma once
// The editor's passes over the bound mesh: which bone dominates each vertex,
// or how large one bone's share of its weight is, with the edited skeleton
// object's bones at its master time. Each returns 1 when done and 0 when it
// cannot run; then nothing is written. A bone slot without a usable bone is
// told as string 64 over the editor window; every other refusal is silent.
#include "deform/toolpass.h"
#include "host/matrix3.h"
#include "host/object.h"
#include "ui/cursors.h"

namespace skelvane {

// out[i] = the index of vertex i's dominant bone, 0 for a vertex outside
// every zone. n must be the snapshot mesh's vertex count.
int dominantBones(int n, int* out);

// out[i] = bone k's weight at vertex i divided by the sum of all bones'
// weights (at least 1e-12), so 0 outside every zone. n must be the snapshot
// mesh's vertex count.
int influenceShares(int k, int n, float* out);

struct EditorPass {
  ToolPass bones;
  ObjectState state;  // the bound node's world state at the master time
  Matrix3 toWorld;
  int pointCount = 0;  // the snapshot mesh's vertex count, which the object's matches

  // Every point's bone weights, the wait cursor shown meanwhile.
  template <class Visit>
  void forEachPoint(Visit&& visit) {
    WaitCursorScope wait;
    bones.forEachPoint(state.obj, pointCount, toWorld, visit);
  }
};

// Readies a pass for the edited object: false without a message unless the
// object has bones, the bound node exists and evaluates at the master time to
// a deformable geometric object with as many points as the snapshot mesh has
// vertices (and as required, unless it is -1); false after string 64 for a
// bone slot without a usable bone.
bool beginEditorPass(EditorPass& pass, int required);

}  // namespace skelvane
