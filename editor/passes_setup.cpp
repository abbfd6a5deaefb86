/*
 * Prepares the pass that the per-vertex queries run on. The cheap tests come first, then the node
 * is evaluated at the master time and its object compared with the scene mesh, then the bones and
 * the transformation are readied. The state is taken again at the end, and pointCount is set only
 * once that last object has passed too.
 */
#include "editor/passes_setup.h"

#include "deform/boneframe.h"
#include "editor/editorstate.h"
#include "editor/snapshot.h"
#include "host/interface.h"
#include "host/nodeops.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "ui/messages.h"

namespace {
constexpr int STRING_NO_BONES_SELECTED = 64;
}  // namespace

bool beginEditorPass(EditorPass& pass, int required) {
  InfluenceEditor& ed = influenceEditor();
  SkelvaneWarp* warp = editedWarp;
  if (!warp || warp->boneCount() < 1 || !ed.sceneMesh) return false;
  const TimeValue now = editorTime();
  // The master frame parameter is itself read at the current editor time.
  const TimeValue master = warp->parameters() ? warp->parameters()->GetInt(PARAM_MASTER_FRAME, now) : 0;

  // The interface of the running edit is preferred, with the global one as fallback; the node is
  // then looked up by name, so a name that finds nothing ends the pass.
  Interface* ip = editInterface ? editInterface : GetCOREInterface();
  INode* node = ip ? ip->FindNodeByName(warp->boundNodeName) : nullptr;
  if (!node) return false;
  pass.state = nodeWorldState(node, master);
  Object* obj = pass.state.obj;
  const int vertices = ed.sceneMesh->vertexCount;
  if (objectSuperClassId(obj) != SUPERCLASS_GEOMOBJECT || !obj->IsDeformable() || obj->NumPoints() != vertices)
    return false;
  if (required >= 0 && required != vertices) return false;

  const ToolPassStart start = pass.bones.prepare(warp, now, master);
  if (start == ToolPassStart::UnusableBone)
    showMessage(ed.editorWindow, platform::MSGBOX_OK, "%s", loadResourceString(STRING_NO_BONES_SELECTED));
  if (start != ToolPassStart::Ready) return false;
  pass.toWorld = objectToWorld(node, master, &pass.state);
  // The bone frames and the transformation may evaluate the node again, and
  // the host may then replace the object evaluated first: read the points from
  // the state as it is now.
  pass.state = nodeWorldState(node, master);
  obj = pass.state.obj;
  if (objectSuperClassId(obj) != SUPERCLASS_GEOMOBJECT || !obj->IsDeformable() || obj->NumPoints() != vertices)
    return false;
  pass.pointCount = vertices;
  return true;
}
