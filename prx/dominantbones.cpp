#include "prx/dominantbones.h"

#include "deform/toolpass.h"
#include "host/interface.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "ui/cursors.h"
#include "ui/messages.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {
}  // namespace

int dominantBonesOfState(SkelvaneWarp* warp, int n, int* out, ObjectState* state, INode* node) {
  if (!warp || n < 1 || !out || !state || !state->obj || !node) return 0;
  // Reading past the object's points is not a result.
  if (state->obj->NumPoints() < n) return 0;
  // Without an open rollup (the command line) the host's own interface tells the time.
  Interface* ip = editState().editInterface ? editState().editInterface : GetCOREInterface();
  const TimeValue now = ip ? ip->GetTime() : 0;

  // No editor window exists to own the message.
  ToolPass pass;
  const ToolPassStart start = pass.prepare(warp, now, 0);
  if (start == ToolPassStart::UnusableBone)
    showMessage(nullptr, platform::MSGBOX_OK, "%s", loadResourceString(STRING_NO_BONES_SELECTED));
  if (start != ToolPassStart::Ready) return 0;
  const Matrix3 toWorld = objectToWorld(node, 0, state);
  const int nb = pass.boneCount();
  WaitCursorScope wait;
  pass.forEachPoint(state->obj, n, toWorld, [&](int i, const float* weights) { out[i] = dominantBone(weights, nb, 0); });
  return 1;
}

}  // namespace skelvane
