#include "prx/dominantbones.h"

#include "deform/toolpass.h"
#include "host/interface.h"
#include "model/editstate.h"
#include "model/svwarp.h"

int dominantBonesOfState(SkelvaneWarp* warp, int n, int* out, ObjectState* state, INode* node) {
  if (!warp || n < 1 || !out || !state || !state->obj || !node) return 0;
  // Reading past the object's points is not a result.
  if (state->obj->NumPoints() < n) return 0;
  // Without an open rollup (the command line) the host's own interface tells the time.
  Interface* ip = editInterface ? editInterface : GetCOREInterface();
  const TimeValue now = ip ? ip->GetTime() : 0;

  // No editor window exists to own the message.
  ToolPass pass;
  if (!pass.prepare(warp, now, 0, nullptr)) return 0;
  const Matrix3 toWorld = objectToWorld(node, 0, state);
  const int nb = pass.boneCount();
  pass.forEachPoint(state->obj, n, toWorld, [&](int i, const float* weights) { out[i] = dominantBone(weights, nb, 0); });
  return 1;
}
