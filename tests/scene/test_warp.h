#pragma once
// A space-warp object for the pipeline tests and the modifier it binds with.
// The modifier moves the points to world space (as a skeleton binding does),
// then by the sum of the world positions of the warp's bones; it records what
// it sees and deletes itself when a referenced target goes.
#include <utility>
#include <vector>

#include "host/inode.h"
#include "host/object.h"

namespace scenetest {

inline int liveWarpMods = 0;

class TestWarpObject;

struct BoneSeen {
  Object* obj;
  bool hasTM;
  Matrix3 tm;
};

class TestWarpMod : public Modifier {
 public:
  TestWarpMod(TestWarpObject* warp, INode* node);
  ~TestWarpMod() override {
    DeleteAllRefsFromMe();
    --liveWarpMods;
  }

  SClass_ID SuperClassID() override { return SUPERCLASS_WSM_MODIFIER; }
  Class_ID ClassID() override { return Class_ID(0x7E57, 2); }
  int NumRefs() override { return 2; }
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle t) override;
  RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage m) override {
    if (m != kRefMsgTargetDeleted) return REF_SUCCEED;
    DeleteMe();
    return REF_STOP;
  }
  Interval LocalValidity(TimeValue t) override;
  ChannelMask ChannelsChanged() override;
  ChannelMask ChannelsUsed() override;
  bool ReplacesPoints() override;
  void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;

  TestWarpObject* warp() const { return warp_; }
  INode* node() const { return node_; }

 private:
  TestWarpObject* warp_ = nullptr;
  INode* node_ = nullptr;
};

class TestWarpObject : public WSMObject {
 public:
  Class_ID ClassID() override { return Class_ID(0x7E57, 1); }
  Modifier* CreateWSMMod(INode* node) override { return new TestWarpMod(this, node); }

  // Behaviour of the bindings.
  bool toWorld = true;
  bool instantValidity = false;
  // The channels the bindings say they change and use; 0 says nothing.
  ChannelMask changes = 0;
  ChannelMask uses = 0;
  // The face count the bindings saw, when they look at the faces.
  bool countFaces = false;
  std::vector<size_t> facesSeen;
  // Whether the bindings reverse the first face's corners, changing the topology.
  bool flipFirstFace = false;
  // Whether the bindings claim to replace the points array; they write in place all the same.
  bool claimsToReplacePoints = false;
  std::vector<INode*> bones;

  // What the bindings saw.
  int calls = 0;
  std::vector<Object*> inputs;
  std::vector<bool> inputHadTM;
  std::vector<BoneSeen> bonesSeen;
};

inline TestWarpMod::TestWarpMod(TestWarpObject* warp, INode* node) {
  ++liveWarpMods;
  MakeRefByID(FOREVER, 0, warp);
  MakeRefByID(FOREVER, 1, node);
}

inline RefTargetHandle TestWarpMod::GetReference(int i) {
  if (i == 0) return warp_;
  if (i == 1) return node_;
  return nullptr;
}

inline void TestWarpMod::SetReference(int i, RefTargetHandle t) {
  if (i == 0) warp_ = dynamic_cast<TestWarpObject*>(t);
  if (i == 1) node_ = dynamic_cast<INode*>(t);
}

inline ChannelMask TestWarpMod::ChannelsChanged() { return warp_ ? warp_->changes : 0; }
inline ChannelMask TestWarpMod::ChannelsUsed() { return warp_ ? warp_->uses : 0; }
inline bool TestWarpMod::ReplacesPoints() { return warp_ && warp_->claimsToReplacePoints; }

inline Interval TestWarpMod::LocalValidity(TimeValue t) {
  return warp_ && warp_->instantValidity ? Interval(t, t) : FOREVER;
}

inline void TestWarpMod::ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode*) {
  if (!warp_) return;
  ++warp_->calls;
  Object* obj = os->obj;
  warp_->inputs.push_back(obj);
  if (warp_->countFaces && obj->IsSubClassOf(triObjectClassID))
    warp_->facesSeen.push_back(static_cast<TriObject*>(obj)->mesh.faces.size());
  warp_->inputHadTM.push_back(os->GetTM() != nullptr);
  Point3 shift(0, 0, 0);
  for (INode* bone : warp_->bones) {
    const ObjectState& bs = bone->EvalWorldState(t);
    warp_->bonesSeen.push_back({bs.obj, bs.GetTM() != nullptr, bs.GetTM() ? *bs.GetTM() : Matrix3()});
    shift += bone->GetObjectTM(t).GetTrans();
  }
  if (warp_->toWorld && os->GetTM()) {
    const Matrix3 tm = *os->GetTM();
    for (int i = 0; i < obj->NumPoints(); ++i) obj->SetPoint(i, obj->GetPoint(i) * tm);
    obj->UpdateValidity(GEOM_CHAN_NUM, os->tmValid());
    os->SetTM(nullptr, FOREVER);
  }
  for (int i = 0; i < obj->NumPoints(); ++i) obj->SetPoint(i, obj->GetPoint(i) + shift);
  obj->PointsWereChanged();
  if (warp_->flipFirstFace && obj->IsSubClassOf(triObjectClassID)) {
    Face& f = static_cast<TriObject*>(obj)->mesh.faces[0];
    std::swap(f.v[0], f.v[2]);
  }
}

}  // namespace scenetest
