// The rollup's three choosers and the marking of the group of selected bones.
#include "panel/choosers.h"

#include "deform/influence.h"
#include "model/editstate.h"
#include "panel/pickcallbacks.h"
#include "model/svwarp.h"

namespace skelvane {

bool chooseBones() {
  if (!editState().editInterface) return false;
  NodePickCallback cb(PICK_BONES, editState().editedWarp, editState().editInterface);
  return editState().editInterface->DoPickByNameDialog(&cb);
}

bool chooseGroupBones() {
  if (!editState().editedWarp || editState().editedWarp->boneCount() < 1 || !editState().editInterface) return false;
  NodePickCallback cb(PICK_GROUP, editState().editedWarp, editState().editInterface);
  return editState().editInterface->DoPickByNameDialog(&cb);
}

bool chooseBoundNode() {
  if (!editState().editInterface) return false;
  NodePickCallback cb(PICK_BOUND_NODE, editState().editedWarp, editState().editInterface);
  if (!editState().editInterface->DoPickByNameDialog(&cb)) return false;
  // Confirming without a node leaves nothing to look up; it changes nothing,
  // as a cancel does.
  const char* name = cb.chosenName();
  return name && acceptBoundNode(editState().editedWarp, editState().editInterface, name);
}

void markGroup(SkelvaneWarp* warp, const INodeTab& nodes) {
  if (!warp || !warp->influence.get()) return;
  for (int i = 0; i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    if (!bone) continue;
    InfluenceRecord r = copyInfluenceOf(warp->influence.get(), bone);
    if (!r) continue;
    r->selected = 0;
    storeInfluence(warp->influence.get(), bone, r);
  }
  // A chosen node without an entry is dropped by the store.
  for (INode* node : nodes) {
    InfluenceRecord r = copyInfluenceOf(warp->influence.get(), node);
    if (!r) continue;
    r->selected = 1;
    storeInfluence(warp->influence.get(), node, r);
  }
}

}  // namespace skelvane
