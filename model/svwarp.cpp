/*
 * Sets up the skeleton object, answers the host's messages about its references and tears it down
 * again. The constructor makes the parameter block reference 0; bones come later behind it, and
 * refCount tells the host how many references to ask for. A change of the block passes group
 * values on to the bones, while the deletion of a bone node empties its slot.
 */
#include "model/svwarp.h"

#include "model/svmodobj.h"
#include "host/nodeops.h"
#include "ui/messages.h"
#include "model/createcallback.h"
#include "model/iconmesh.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {

constexpr int PARAM_COUNT = 7;
constexpr DWORD PARAM_VERSION = 1;

const ParamBlockDescID PARAM_DESC[PARAM_COUNT] = {
    {TYPE_INT, nullptr, false, PARAM_OFF},
    {TYPE_TIMEVALUE, nullptr, false, PARAM_MASTER_FRAME},
    {TYPE_FLOAT, nullptr, false, PARAM_MIN_WIDTH},
    {TYPE_INT, nullptr, false, PARAM_FALLOFF_FLAG},
    {TYPE_FLOAT, nullptr, false, PARAM_FALLOFF},
    {TYPE_INT, nullptr, false, PARAM_STRENGTH_FLAG},
    {TYPE_FLOAT, nullptr, false, PARAM_STRENGTH},
};


}  // namespace

SkelvaneWarp::SkelvaneWarp() {
  boundNodeName[0] = '\0';
  refCount = 1;
  bones.tryAllocate(MAX_BONES, true);
  influence = createInfluenceTable(0);
  MakeRefByID(FOREVER, 0, CreateParameterBlock(PARAM_DESC, PARAM_COUNT, PARAM_VERSION));
  if (paramBlock) {
    paramBlock->SetValue(PARAM_OFF, 0, 0);
    paramBlock->SetValue(PARAM_MASTER_FRAME, 0, 0);
    paramBlock->SetValue(PARAM_MIN_WIDTH, 0, 0.001f);
    paramBlock->SetValue(PARAM_FALLOFF_FLAG, 0, 0);
    paramBlock->SetValue(PARAM_FALLOFF, 0, 100.0f);
    paramBlock->SetValue(PARAM_STRENGTH_FLAG, 0, 0);
    paramBlock->SetValue(PARAM_STRENGTH, 0, 1.0f);
  }
  buildIconMesh(iconMesh);
}

SkelvaneWarp::~SkelvaneWarp() {
  // The creation callback must not place an object that is gone.
  if (warpCreateCallback.warp == this) warpCreateCallback.warp = nullptr;
  // Must come before DeleteAllRefsFromMe: it also reaches slots beyond the reported references and
  // sets refCount back to 1, so only the parameter block remains.
  releaseBones();
  DeleteAllRefsFromMe();
  refCount = 0;
  paramBlock = nullptr;
}

void SkelvaneWarp::GetClassName(std::string& s) { s = loadResourceString(STRING_CLASS_NAME); }

std::string SkelvaneWarp::SubAnimName(int i) { return loadResourceString(STRING_SPACE_WARP); }

std::string SkelvaneWarp::GetObjectName() { return loadResourceString(STRING_WARP_OBJECT_NAME); }

RefResult SkelvaneWarp::NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                                         RefMessage message) {
  switch (message) {
    case kRefMsgTargetDeleted:
      // The slot is emptied but not closed up, so boneAt() can return null within the count until
      // compactBones() runs. With refCount 4, slots 0 to 2 are reported: slot 2 goes through
      // DeleteReference(3), slot 3 is just cleared.
      for (int i = 0; !bones.empty() && i < MAX_BONES; ++i) {
        if (!hTarget || bones[i] != hTarget) continue;
        // The entry is looked up by the node's name, so this has to happen while the slot still
        // holds the node.
        releaseEntry(influence.get(), findEntry(influence.get(), nodeName(bones[i])));
        // A slot beyond the reported references holds no registered reference.
        if (i + 1 < refCount)
          DeleteReference(i + 1);
        else
          bones[i] = nullptr;
        break;
      }
      return REF_SUCCEED;
    case kRefMsgChange:
      if (hTarget && hTarget == paramBlock) applyGroupValues(this);
      return REF_SUCCEED;
    case kRefMsgGetParamName: {
      GetParamName& rec = paramNameRecord(partID);
      const bool named = rec.index >= PARAM_MASTER_FRAME && rec.index <= PARAM_STRENGTH;
      // Index 1 gives STRING_FIRST_PARAM_NAME itself and index 6 the id five above it, so the name
      // strings need consecutive ids.
      rec.name = named ? loadResourceString(STRING_FIRST_PARAM_NAME - 1 + rec.index) : "";
      return REF_STOP;
    }
    case kRefMsgGetParamDim: {
      GetParamDim& rec = paramDimRecord(partID);
      rec.dim = rec.index == PARAM_MASTER_FRAME ? stdTimeDim : defaultDim;
      return REF_STOP;
    }
    default:
      return REF_SUCCEED;
  }
}

// Only the parameters carry over, replacing the block the constructor made; the copy starts
// without bones, bound node name or influence entries.
RefTargetHandle SkelvaneWarp::Clone(RemapDir& remap) {
  auto* copy = new SkelvaneWarp;
  copy->ReplaceReference(0, remap.CloneRef(paramBlock));
  return copy;
}

// The values read are thrown away: the calls serve to narrow valid to the span in which the
// parameters keep their values at t. PARAM_OFF is not consulted.
Interval SkelvaneWarp::ObjectValidity(TimeValue t) {
  Interval valid = FOREVER;
  if (!paramBlock) return valid;
  for (int i = PARAM_MASTER_FRAME; i <= PARAM_STRENGTH; ++i) {
    if (paramBlock->GetParameterType(i) == TYPE_FLOAT) {
      float f = 0.0f;
      paramBlock->GetValue(i, t, f, valid);
    } else {
      int v = 0;
      paramBlock->GetValue(i, t, v, valid);
    }
  }
  return valid;
}

Modifier* SkelvaneWarp::CreateWSMMod(INode* node) { return new SkelvaneMod(this, node); }

}  // namespace skelvane
