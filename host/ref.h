#pragma once
// The host's reference mechanism. A ReferenceMaker holds numbered references to
// ReferenceTargets; each target keeps the list of makers that refer to it (its
// dependents) and tells them of its changes and of its deletion.
#include <string>
#include <type_traits>
#include <vector>

#include "host/classid.h"
#include "host/io.h"
#include "host/interval.h"
#include "host/types.h"

class ReferenceTarget;
class ReferenceMaker;
using RefTargetHandle = ReferenceTarget*;
using RefMakerHandle = ReferenceMaker*;
using PartID = DWORD;
using RefMessage = int;

enum RefResult : int { REF_FAIL = 0, REF_SUCCEED = 1, REF_DONTCARE = 2, REF_STOP = 3 };

// Reference messages.
constexpr RefMessage kRefMsgTargetDeleted = 32;
constexpr RefMessage kRefMsgChange = 80;
constexpr RefMessage kRefMsgGetParamName = 251;
constexpr RefMessage kRefMsgGetParamDim = 252;

constexpr PartID PART_TOPO = TOPO_CHANNEL;
constexpr PartID PART_GEOM = GEOM_CHANNEL;
constexpr PartID PART_ALL = 0xFFFFFFFFu;

class ParamDimension;

// Records passed with messages 251 and 252 through the part argument. A part
// is 32 bits and cannot hold an address, so each record begins with a PartID:
// the sender passes that member (askParamName, askParamDim) and the receiver
// takes the record back from its address (paramNameRecord, paramDimRecord).
// Standard layout makes the first member and the record share one address.
// Such a message goes to one maker at a time, never through NotifyDependents,
// which hands each dependent a copy of the part.
struct GetParamName {
  PartID part = 0;
  std::string name;
  int index = 0;
};
struct GetParamDim {
  PartID part = 0;
  ParamDimension* dim = nullptr;
  int index = 0;
};
static_assert(std::is_standard_layout_v<GetParamName> && std::is_standard_layout_v<GetParamDim>);

// Only for the part argument of message 251 or 252 respectively.
inline GetParamName& paramNameRecord(PartID& partID) { return *reinterpret_cast<GetParamName*>(&partID); }
inline GetParamDim& paramDimRecord(PartID& partID) { return *reinterpret_cast<GetParamDim*>(&partID); }

class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual Class_ID ClassID() { return Class_ID(0, 0); }
  virtual SClass_ID SuperClassID() = 0;
  virtual void GetClassName(std::string& s) { s.clear(); }
  // Destroys and frees the object.
  virtual void DeleteThis() { delete this; }
  virtual int NumSubs() { return 0; }
  virtual Animatable* SubAnim(int i) { return nullptr; }
  virtual std::string SubAnimName(int i) { return {}; }
  // The object's own data in the scene file; references are stored by the host.
  virtual IOResult Save(ISave* isave) { return IO_OK; }
  virtual IOResult Load(ILoad* iload) { return IO_OK; }
};

// A copy of a graph of references; plug-ins that share their targets ignore it.
class RemapDir {
 public:
  virtual ~RemapDir() = default;
  virtual ReferenceTarget* CloneRef(ReferenceTarget* t);
};

class ReferenceMaker : public Animatable {
 public:
  ~ReferenceMaker() override;

  virtual int NumRefs() { return 0; }
  virtual RefTargetHandle GetReference(int i) { return nullptr; }
  virtual void SetReference(int i, RefTargetHandle rtarg) {}
  virtual RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                                     RefMessage message) {
    return REF_SUCCEED;
  }
  virtual bool IsRefTarget() { return false; }

  // Makes reference `which` point at target: the old target loses this maker as
  // a dependent (and is deleted when nothing else refers to it), the new one gains it.
  RefResult MakeRefByID(Interval refInterval, int which, RefTargetHandle target);
  RefResult ReplaceReference(int which, RefTargetHandle target);
  RefResult DeleteReference(int which);
  RefResult DeleteAllRefsFromMe();
  // Tells the dependents that this object goes away (message 32), drops every
  // reference it holds and deletes it.
  virtual void DeleteMe();

 protected:
  // Guards the destructor chain against re-entering while references go.
  bool deleting_ = false;

 private:
  friend class ReferenceTarget;
  // The targets this maker is registered with, one entry per reference, so that a
  // maker destroyed without dropping its references never leaves a dangling dependent.
  std::vector<ReferenceTarget*> targets_;
  void link(ReferenceTarget* t);
  void unlink(ReferenceTarget* t);
};

class ReferenceTarget : public ReferenceMaker {
 public:
  ~ReferenceTarget() override;

  bool IsRefTarget() override { return true; }
  virtual RefTargetHandle Clone(RemapDir& remap) { return nullptr; }
  // Whether the target deletes itself once no maker refers to it any more.
  // Nodes are owned by the scene, not by their dependents.
  virtual bool DeleteWhenUnreferenced() { return true; }

  RefResult NotifyDependents(Interval changeInt, PartID partID, RefMessage message);
  const std::vector<ReferenceMaker*>& Dependents() const { return dependents_; }
  bool HasDependents() const { return !dependents_.empty(); }
  void DeleteMe() override;

 private:
  friend class ReferenceMaker;
  void addDependent(ReferenceMaker* m);
  // Removes one occurrence; a maker holding two references to a target appears twice.
  void removeDependent(ReferenceMaker* m);
  void detachDependents();
  std::vector<ReferenceMaker*> dependents_;
};

// Asks maker for the name or the dimension of parameter rec.index of target, a
// parameter block it refers to; the answer is in rec.
inline RefResult askParamName(ReferenceMaker* maker, RefTargetHandle target, GetParamName& rec) {
  return maker->NotifyRefChanged(FOREVER, target, rec.part, kRefMsgGetParamName);
}
inline RefResult askParamDim(ReferenceMaker* maker, RefTargetHandle target, GetParamDim& rec) {
  return maker->NotifyRefChanged(FOREVER, target, rec.part, kRefMsgGetParamDim);
}
