// Accepting a chosen node as the skeleton object's bound node.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "deform/influence.h"
#include "host/nodeops.h"
#include "ui/messages.h"
#include "panel/choosers.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

bool acceptBoundNode(SkelvaneWarp* warp, Interface* ip, const char* name) {
  if (!warp || !ip || !name) return false;
  // The node is looked up by the name as the object will keep it, so that the
  // kept name finds the same node again; a longer name is cut, as every name
  // the dialog hands over already is.
  char kept[BOUND_NODE_NAME_SIZE];
  std::snprintf(kept, sizeof kept, "%s", name);
  platform::Window owner = ip->GetMainWindow();

  INode* node = ip->FindNodeByName(kept);
  if (!node) {
    showMessage(owner, platform::MSGBOX_OK, loadResourceString(STRING_NODE_NOT_FOUND), kept);
    return false;
  }
  Object* obj = nodeWorldState(node, ip->GetTime()).obj;
  if (objectSuperClassId(obj) != SUPERCLASS_GEOMOBJECT || !obj->IsDeformable()) {
    showMessage(owner, platform::MSGBOX_OK, loadResourceString(STRING_NOT_DEFORMABLE), kept);
    return false;
  }
  const uint32_t points = static_cast<uint32_t>(std::max(0, obj->NumPoints()));

  bool setsDiffer = false;
  for (int i = 0; i < warp->boneCount() && !setsDiffer; ++i) {
    INode* bone = warp->boneAt(i);
    const BoneInfluence* r = bone ? findInfluence(warp->influence, bone, false) : nullptr;
    setsDiffer = r && r->vertexCount != 0 && r->vertexCount != points;
  }
  if (setsDiffer && showMessage(owner, platform::MSGBOX_YESNO, loadResourceString(STRING_VERTEX_COUNT_CHANGED),
                                kept) != platform::ANSWER_YES)
    return false;

  for (int i = 0; warp->influence && i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    if (!bone) continue;
    const BoneInfluence* stored = findInfluence(warp->influence, bone, false);
    if (stored && stored->vertexCount == points) continue;
    BoneInfluence* r = findInfluence(warp->influence, bone, true);
    if (!r) continue;
    BoneInfluence* resized = resizeInfluence(r, points);
    if (!resized) {
      freeInfluence(r);
      continue;
    }
    storeInfluence(warp->influence, bone, resized);
  }
  std::memcpy(warp->boundNodeName, kept, sizeof kept);
  return true;
}
