// Per-vertex answers about the bones: the dominant bone and one bone's share.
#include "deform/floats.h"
#include "editor/passes.h"
#include "editor/passes_setup.h"
#include "model/editstate.h"
#include "model/svwarp.h"

int dominantBones(int n, int* out) {
  EditorPass pass;
  // The array must hold one int for each vertex; passing n as the required count ties its size to
  // the mesh before the first write.
  if (!out || !beginEditorPass(pass, n)) return 0;
  const int nb = pass.bones.boneCount();
  pass.forEachPoint([&](int i, const float* weights) { out[i] = dominantBone(weights, nb, 0); });
  return 1;
}

int influenceShares(int k, int n, float* out) {
  if (!out || !editedWarp || k < 0 || k >= editedWarp->boneCount()) return 0;
  EditorPass pass;
  if (!beginEditorPass(pass, n)) return 0;
  const int nb = pass.bones.boneCount();
  pass.forEachPoint([&](int i, const float* weights) {
    float total = 0.0f;
    for (int j = 0; j < nb; ++j) total += weights[j];
    // A total below the floor is raised to it, so a lone weight of 5e-13 yields a share of 0.5 and
    // not 1.
    if (total < kFloor1e12) total = kFloor1e12;
    out[i] = weights[k] / total;
  });
  return 1;
}
