/*
 * Supplies the three picks and the callback that runs them. The host's dialog asks the callback
 * which nodes to list and highlight, and the callback passes each question to the functions of its
 * NodePick. On confirmation ResultProc either applies the choice to the object at once or keeps
 * one name for the caller to fetch through chosenName.
 */
#include "panel/pickcallbacks.h"

#include <cstdio>
#include <cstring>

#include "deform/boneframe.h"
#include "deform/influence.h"
#include "host/nodeops.h"
#include "model/svwarp.h"
#include "panel/choosers.h"
#include "resources/string_ids.h"
#include "ui/messages.h"

namespace skelvane {

namespace {

// Copies text into a PICK_TEXT_SIZE buffer, cut to fit.
void copyText(char* buffer, const char* text) { std::snprintf(buffer, PICK_TEXT_SIZE, "%s", text); }

// Ignores the object, so nodes can be listed even when there is none.
bool canBeBone(SkelvaneWarp*, INode* node) { return node && classifyBone(node) != None; }

bool isBone(SkelvaneWarp* warp, INode* node) { return warp && warp->isBone(node); }

bool isNotBone(SkelvaneWarp* warp, INode* node) { return warp && !warp->isBone(node); }

bool isSelectedBone(SkelvaneWarp* warp, INode* node) {
  if (!warp) return false;
  const BoneInfluence* r = lookupInfluence(warp->influence.get(), node);
  return r && r->selected;
}

bool isBoundNode(SkelvaneWarp* warp, INode* node) {
  return warp && std::strcmp(nodeName(node), warp->boundNodeName) == 0;
}

void installBones(SkelvaneWarp* warp, Interface* ip, const INodeTab& nodes) {
  setBones(warp, ip, nodes.data(), static_cast<int>(nodes.size()));
}

void selectGroup(SkelvaneWarp* warp, Interface*, const INodeTab& nodes) { markGroup(warp, nodes); }

}  // namespace

const NodePick PICK_BONES = {STRING_BONES_TITLE, STRING_WARP_OBJECT_NAME, false, canBeBone, isBone, installBones};
const NodePick PICK_GROUP = {STRING_GROUP_TITLE, 0, false, isBone, isSelectedBone, selectGroup};
// With no apply function, ResultProc only records the name; chooseBoundNode then has
// acceptBoundNode check it.
const NodePick PICK_BOUND_NODE = {STRING_BOUND_NODE_TITLE, 0, true, isNotBone, isBoundNode, nullptr};

// The pick is held by reference and must outlive the callback, which the file-level constants do.
NodePickCallback::NodePickCallback(const NodePick& pick, SkelvaneWarp* warp, Interface* ip)
    : pick_(pick), warp_(warp), ip_(ip) {
  // Both strings come through the one string buffer: copy the first before
  // loading the second.
  copyText(text_, loadResourceString(pick.titleId));
  if (pick.titleTailId) {
    // The first text takes at most 255 characters, so at least one byte is left for the
    // terminator; a long tail is cut.
    const size_t used = std::strlen(text_);
    std::snprintf(text_ + used, PICK_TEXT_SIZE - used, "%s", loadResourceString(pick.titleTailId));
  }
}

const char* NodePickCallback::ButtonText() { return loadResourceString(STRING_SELECT); }

void NodePickCallback::ResultProc(const INodeTab& nodes) {
  if (pick_.apply) {
    pick_.apply(warp_, ip_, nodes);
    return;
  }
  // Leaves chosen_ false, so chosenName gives null and chooseBoundNode changes nothing.
  if (nodes.empty()) return;
  // A name of 256 characters or more is kept cut to 255.
  copyText(text_, nodeName(nodes.front()));
  // From here text_ holds the node's name, no longer the title.
  chosen_ = true;
}

}  // namespace skelvane
