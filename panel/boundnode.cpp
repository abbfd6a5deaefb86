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

namespace skelvane {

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
    const BoneInfluence* r = bone ? lookupInfluence(warp->influence.get(), bone) : nullptr;
    setsDiffer = r && r->vertexCount != 0 && r->vertexCount != points;
  }
  if (setsDiffer && showMessage(owner, platform::MSGBOX_YESNO, loadResourceString(STRING_VERTEX_COUNT_CHANGED),
                                kept) != platform::ANSWER_YES)
    return false;

  for (int i = 0; warp->influence && i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    if (!bone) continue;
    const BoneInfluence* stored = lookupInfluence(warp->influence.get(), bone);
    if (stored && stored->vertexCount == points) continue;
    InfluenceRecord r = copyInfluenceOf(warp->influence.get(), bone);
    if (!r || !resizeInfluence(r, points)) continue;
    storeInfluence(warp->influence.get(), bone, r);
  }
  std::memcpy(warp->boundNodeName, kept, sizeof kept);
  return true;
}

}  // namespace skelvane
