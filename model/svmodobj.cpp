#include "model/svmodobj.h"

#include "model/deformmesh.h"
#include "model/svwarp.h"
#include "ui/messages.h"
#include "resources/string_ids.h"
#include "model/editstate.h"

namespace skelvane {

SkelvaneMod::SkelvaneMod() = default;

SkelvaneMod::SkelvaneMod(SkelvaneWarp* warp, INode* node) {
  MakeRefByID(FOREVER, 0, warp);
  MakeRefByID(FOREVER, 1, node);
}

SkelvaneMod::~SkelvaneMod() { DeleteAllRefsFromMe(); }

void SkelvaneMod::GetClassName(std::string& s) { s = loadResourceString(STRING_CLASS_NAME); }

std::string SkelvaneMod::GetObjectName() { return loadResourceString(STRING_BINDING_OBJECT_NAME); }

RefTargetHandle SkelvaneMod::GetReference(int i) {
  if (i == 0) return warp;
  if (i == 1) return node;
  return nullptr;
}

void SkelvaneMod::SetReference(int i, RefTargetHandle rtarg) {
  if (i == 0) warp = dynamic_cast<SkelvaneWarp*>(rtarg);
  if (i == 1) node = dynamic_cast<INode*>(rtarg);
}

RefResult SkelvaneMod::NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                                        RefMessage message) {
  if (message != kRefMsgTargetDeleted) return REF_SUCCEED;
  // Without its skeleton or its node the binding has nothing to do; it leaves
  // the stack. Nothing of this object may be touched afterwards.
  DeleteMe();
  return REF_STOP;
}

RefTargetHandle SkelvaneMod::Clone(RemapDir& remap) { return new SkelvaneMod(warp, node); }

Interval SkelvaneMod::LocalValidity(TimeValue t) {
  if (!warp || !node) return FOREVER;
  if (TestFlag(MOD_DISABLED)) return NEVER;
  // The master time is read at t as the evaluation reads it; whatever it
  // holds, the binding asks to be evaluated again at every time.
  if (IParamBlock* pb = warp->paramBlock) {
    int master = 0;
    Interval unused = FOREVER;
    pb->GetValue(PARAM_MASTER_FRAME, t, master, unused);
  }
  return Interval(t, t);
}

void SkelvaneMod::ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* inode) {
  deformMesh(warp, node, t, os, &cache);
}

void SkelvaneMod::BeginEditParams(Interface* ip, DWORD flags, Animatable* prev) { editState().modEditInterface = ip; }

void SkelvaneMod::EndEditParams(Interface* ip, DWORD flags, Animatable* next) { editState().modEditInterface = nullptr; }

}  // namespace skelvane
