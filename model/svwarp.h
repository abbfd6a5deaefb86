#pragma once
// The skeleton object: a space-warp object holding the seven parameters (its
// parameter block, reference 0), up to 4096 bone nodes (references 1 … n), the
// name of the bound node, an icon mesh and the per-bone influence table.
#include <memory>

#include "base/buffer.h"
#include "deform/influence.h"
#include "deform/skeletonsource.h"
#include "host/inode.h"
#include "host/mesh.h"
#include "host/object.h"
#include "host/paramblock.h"

namespace skelvane {

constexpr Class_ID SKELVANE_WARP_CLASS_ID(0x25055820, 0x25055821);
constexpr int MAX_BONES = 4096;
constexpr int BOUND_NODE_NAME_SIZE = 512;

// Scene-file chunks of the skeleton object.
constexpr USHORT CHUNK_REFCOUNT = 10056;
constexpr USHORT CHUNK_REFCOUNT_OLD = 10052;  // read only
constexpr USHORT CHUNK_BOUND_NODE = 10050;
constexpr USHORT CHUNK_INFLUENCE = 10054;

class SkelvaneWarp : public WSMObject, public SkeletonSource {
 public:
  SkelvaneWarp();
  ~SkelvaneWarp() override;

  // The object's own data.
  IParamBlock* paramBlock = nullptr;
  Mesh iconMesh;
  char boundNodeName[BOUND_NODE_NAME_SIZE];
  int refCount = 1;
  Buffer<INode*> bones;  // MAX_BONES slots
  std::unique_ptr<InfluenceTable> influence;

  // Operations the other parts call.
  int boneCount() override { return refCount - 1; }
  INode* boneAt(int i) override;
  bool isBone(INode* node);
  bool compactBones();
  void replaceBones(INode* const* nodes, int n);
  IParamBlock* parameters() override { return paramBlock; }
  InfluenceTable* influenceTable() override { return influence.get(); }

  // Host operations.
  void GetClassName(std::string& s) override;
  Class_ID ClassID() override { return SKELVANE_WARP_CLASS_ID; }
  SClass_ID SuperClassID() override { return SUPERCLASS_WSM_OBJECT; }
  void DeleteThis() override { delete this; }
  int NumSubs() override { return 1; }
  Animatable* SubAnim(int i) override { return paramBlock; }
  std::string SubAnimName(int i) override;
  IOResult Save(ISave* isave) override;
  IOResult Load(ILoad* iload) override;
  int NumRefs() override { return refCount; }
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle rtarg) override;
  RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                             RefMessage message) override;
  RefTargetHandle Clone(RemapDir& remap) override;
  std::string GetObjectName() override;
  Interval ObjectValidity(TimeValue t) override;
  ObjectState Eval(TimeValue t) override { return ObjectState(this); }
  Modifier* CreateWSMMod(INode* node) override;
  // The command-panel rollup (skeleton/rollup.cpp).
  void BeginEditParams(Interface* ip, DWORD flags, Animatable* prev) override;
  void EndEditParams(Interface* ip, DWORD flags, Animatable* next) override;

  // Viewports: the icon mesh in the node's object transformation.
  int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
  int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) override;
  void Snap(TimeValue t, INode* inode, SnapInfo* snap, IPoint2* p, ViewExp* vpt) override;
  void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
  void GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
  CreateMouseCallBack* GetCreateMouseCallBack() override;

 private:
  // Drops the reference of every non-empty slot among all MAX_BONES and leaves
  // refCount at 1.
  void releaseBones();
  IOResult loadInfluence(ILoad* iload);
};

// Applies the rollup's group falloff and strength to the selected bones when
// their flags are on (parameters 3 to 6 at the host's current time).
void applyGroupValues(SkelvaneWarp* warp);

}  // namespace skelvane
