/*
 * Answers per-vertex questions about bone weights for the object being edited. beginEditorPass
 * checks the edited object, its bound node and the vertex counts, then fills an EditorPass with
 * bones, world state and transformation. The two queries run forEachPoint on that pass only after
 * it has succeeded, so a refused call leaves the caller's array untouched.
 */
#include "editor/passes.h"

#include "deform/boneframe.h"
#include "deform/floats.h"
#include "editor/editorstate.h"
#include "editor/snapshot.h"
#include "host/interface.h"
#include "host/nodeops.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "ui/messages.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {
}  // namespace

bool beginEditorPass(EditorPass& pass, int required) {
  InfluenceEditor& ed = influenceEditor();
  SkelvaneWarp* warp = editState().editedWarp;
  if (!warp || warp->boneCount() < 1 || !ed.snapshot.mesh) return false;
  const TimeValue now = editorTime();
  // Without a parameter block the master time is 0.
  const TimeValue master = warp->parameters() ? warp->parameters()->GetInt(PARAM_MASTER_FRAME, now) : 0;

  Interface* ip = editState().editInterface ? editState().editInterface : GetCOREInterface();
  INode* node = ip ? ip->FindNodeByName(warp->boundNodeName) : nullptr;
  if (!node) return false;
  pass.state = nodeWorldState(node, master);
  Object* obj = pass.state.obj;
  const int vertices = ed.snapshot.mesh->vertexCount();
  if (objectSuperClassId(obj) != SUPERCLASS_GEOMOBJECT || !obj->IsDeformable() || obj->NumPoints() != vertices)
    return false;
  // A negative required skips this test. Otherwise a caller expecting 100 vertices is refused on a
  // mesh of 120, before the bones are prepared.
  if (required >= 0 && required != vertices) return false;

  const ToolPassStart start = pass.bones.prepare(warp, now, master);
  if (start == ToolPassStart::UnusableBone)
    showMessage(ed.window.handle, platform::MSGBOX_OK, "%s", loadResourceString(STRING_NO_BONES_SELECTED));
  if (start != ToolPassStart::Ready) return false;
  pass.toWorld = objectToWorld(node, master, &pass.state);
  // The bone frames and the transformation may evaluate the node again, and
  // the host may then replace the object evaluated first: read the points from
  // the state as it is now.
  pass.state = nodeWorldState(node, master);
  // The checks are repeated because this may be another object than the one tested above, and
  // forEachPoint will visit pointCount points of it.
  obj = pass.state.obj;
  if (objectSuperClassId(obj) != SUPERCLASS_GEOMOBJECT || !obj->IsDeformable() || obj->NumPoints() != vertices)
    return false;
  pass.pointCount = vertices;
  return true;
}

int dominantBones(int n, int* out) {
  EditorPass pass;
  if (!out || !beginEditorPass(pass, n)) return 0;
  const int nb = pass.bones.boneCount();
  pass.forEachPoint([&](int i, const float* weights) { out[i] = dominantBone(weights, nb, 0); });
  return 1;
}

int influenceShares(int k, int n, float* out) {
  // The index is checked before the pass begins, since the visitor reads weights[k] without a test
  // of its own.
  if (!out || !editState().editedWarp || k < 0 || k >= editState().editedWarp->boneCount()) return 0;
  EditorPass pass;
  if (!beginEditorPass(pass, n)) return 0;
  const int nb = pass.bones.boneCount();
  pass.forEachPoint([&](int i, const float* weights) {
    float total = 0.0f;
    for (int j = 0; j < nb; ++j) total += weights[j];
    // The floor keeps the division defined where no bone has weight: 0 over 1e-12 gives 0. With
    // weights 0.2 and 0.6, bone 1 gets 0.6 / 0.8 = 0.75.
    if (total < kFloor1e12) total = kFloor1e12;
    out[i] = weights[k] / total;
  });
  return 1;
}

}  // namespace skelvane
