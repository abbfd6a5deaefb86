#include "panel/pickcallbacks.h"

#include <cstdio>
#include <cstring>

#include "deform/boneframe.h"
#include "deform/influence.h"
#include "host/nodeops.h"
#include "ui/messages.h"
#include "panel/choosers.h"
#include "model/svwarp.h"

namespace {

constexpr int STRING_OBJECT_NAME = 10;
constexpr int STRING_GROUP_TITLE = 66;
constexpr int STRING_BOUND_NODE_TITLE = 67;
constexpr int STRING_BONES_TITLE = 71;
constexpr int STRING_SELECT = 76;

// Copies text into a PICK_TEXT_SIZE buffer, cut to fit.
void copyText(char* buffer, const char* text) { std::snprintf(buffer, PICK_TEXT_SIZE, "%s", text); }

}  // namespace

BonePickCallback::BonePickCallback(SkelvaneWarp* warp, Interface* ip) : warp_(warp), ip_(ip) {
  // Both strings come through the one string buffer: copy the first before
  // loading the second.
  copyText(title_, loadResourceString(STRING_BONES_TITLE));
  const size_t used = std::strlen(title_);
  std::snprintf(title_ + used, PICK_TEXT_SIZE - used, "%s", loadResourceString(STRING_OBJECT_NAME));
}

const char* BonePickCallback::ButtonText() { return loadResourceString(STRING_SELECT); }

bool BonePickCallback::Filter(INode* node) { return node && classifyBone(node) != None; }

void BonePickCallback::ResultProc(const INodeTab& nodes) {
  setBones(warp_, ip_, nodes.data(), static_cast<int>(nodes.size()));
}

bool BonePickCallback::Highlight(INode* node) { return warp_ && warp_->isBone(node); }

GroupPickCallback::GroupPickCallback(SkelvaneWarp* warp) : warp_(warp) {
  copyText(title_, loadResourceString(STRING_GROUP_TITLE));
}

const char* GroupPickCallback::ButtonText() { return loadResourceString(STRING_SELECT); }

bool GroupPickCallback::Filter(INode* node) { return warp_ && warp_->isBone(node); }

void GroupPickCallback::ResultProc(const INodeTab& nodes) { markGroup(warp_, nodes); }

bool GroupPickCallback::Highlight(INode* node) {
  if (!warp_) return false;
  const BoneInfluence* r = lookupInfluence(warp_->influence.get(), node);
  return r && r->selected;
}

BoundNodePickCallback::BoundNodePickCallback(SkelvaneWarp* warp)
    : warp_(warp), boundNodeName_(warp ? warp->boundNodeName : nullptr) {
  copyText(text_, loadResourceString(STRING_BOUND_NODE_TITLE));
}

const char* BoundNodePickCallback::ButtonText() { return loadResourceString(STRING_SELECT); }

bool BoundNodePickCallback::Filter(INode* node) { return warp_ && !warp_->isBone(node); }

void BoundNodePickCallback::ResultProc(const INodeTab& nodes) {
  if (nodes.empty()) return;
  // A name of 256 characters or more is kept cut to 255.
  copyText(text_, nodeName(nodes.front()));
  chosen_ = true;
}

bool BoundNodePickCallback::Highlight(INode* node) {
  return boundNodeName_ && std::strcmp(nodeName(node), boundNodeName_) == 0;
}
