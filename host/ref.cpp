#include "host/ref.h"

#include <algorithm>

ReferenceTarget* RemapDir::CloneRef(ReferenceTarget* t) { return t ? t->Clone(*this) : nullptr; }

ReferenceMaker::~ReferenceMaker() {
  for (ReferenceTarget* t : targets_) t->removeDependent(this);
}

void ReferenceMaker::link(ReferenceTarget* t) {
  targets_.push_back(t);
  t->addDependent(this);
}

void ReferenceMaker::unlink(ReferenceTarget* t) {
  auto it = std::find(targets_.begin(), targets_.end(), t);
  if (it != targets_.end()) targets_.erase(it);
  t->removeDependent(this);
}

RefResult ReferenceMaker::MakeRefByID(Interval refInterval, int which, RefTargetHandle target) {
  if (which < 0 || which >= NumRefs()) return REF_FAIL;
  RefTargetHandle old = GetReference(which);
  if (old == target) {
    // Re-making the same reference keeps one dependent entry; still store it, so
    // a maker whose slot was cleared by hand gets it back.
    SetReference(which, target);
    return REF_SUCCEED;
  }
  SetReference(which, target);
  if (target) link(target);
  if (old) {
    unlink(old);
    if (!old->HasDependents() && old->DeleteWhenUnreferenced()) old->DeleteMe();
  }
  return REF_SUCCEED;
}

RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle target) {
  return MakeRefByID(FOREVER, which, target);
}

RefResult ReferenceMaker::DeleteReference(int which) {
  if (which < 0 || which >= NumRefs()) return REF_FAIL;
  RefTargetHandle old = GetReference(which);
  if (!old) return REF_SUCCEED;
  SetReference(which, nullptr);
  unlink(old);
  if (!old->HasDependents() && old->DeleteWhenUnreferenced()) old->DeleteMe();
  return REF_SUCCEED;
}

RefResult ReferenceMaker::DeleteAllRefsFromMe() {
  // NumRefs may shrink while references go (objects whose count follows their slots).
  for (int i = NumRefs() - 1; i >= 0; --i) {
    if (i < NumRefs()) DeleteReference(i);
  }
  return REF_SUCCEED;
}

void ReferenceMaker::DeleteMe() {
  if (deleting_) return;
  deleting_ = true;
  DeleteAllRefsFromMe();
  DeleteThis();
}

ReferenceTarget::~ReferenceTarget() {
  // A target destroyed without DeleteMe must not leave dangling dependents.
  detachDependents();
}

void ReferenceTarget::detachDependents() {
  std::vector<ReferenceMaker*> deps = dependents_;
  for (ReferenceMaker* d : deps) {
    for (int i = 0; i < d->NumRefs(); ++i) {
      if (d->GetReference(i) == this) d->SetReference(i, nullptr);
    }
    while (std::find(d->targets_.begin(), d->targets_.end(), this) != d->targets_.end()) d->unlink(this);
  }
  dependents_.clear();
}

void ReferenceTarget::addDependent(ReferenceMaker* m) { dependents_.push_back(m); }

void ReferenceTarget::removeDependent(ReferenceMaker* m) {
  auto it = std::find(dependents_.begin(), dependents_.end(), m);
  if (it != dependents_.end()) dependents_.erase(it);
}

RefResult ReferenceTarget::NotifyDependents(Interval changeInt, PartID partID, RefMessage message) {
  // A change travels on through every dependent that does not stop it, to the
  // dependents of those, once per target: references form cycles (a binding
  // refers to the node it is bound to, which refers to the binding).
  static thread_local std::vector<ReferenceTarget*>* visited = nullptr;
  std::vector<ReferenceTarget*> local;
  const bool top = visited == nullptr;
  if (top) visited = &local;
  if (std::find(visited->begin(), visited->end(), this) != visited->end()) {
    if (top) visited = nullptr;
    return REF_SUCCEED;
  }
  visited->push_back(this);

  // Dependents may delete themselves while they are told (message 32); work on a
  // copy and skip those that have left the list meanwhile.
  std::vector<ReferenceMaker*> deps = dependents_;
  for (ReferenceMaker* d : deps) {
    if (std::find(dependents_.begin(), dependents_.end(), d) == dependents_.end()) continue;
    PartID part = partID;
    const RefResult r = d->NotifyRefChanged(changeInt, this, part, message);
    if (r != REF_STOP && message == kRefMsgChange && d->IsRefTarget())
      static_cast<ReferenceTarget*>(d)->NotifyDependents(changeInt, partID, message);
  }
  if (top) visited = nullptr;
  return REF_SUCCEED;
}

void ReferenceTarget::DeleteMe() {
  if (deleting_) return;
  deleting_ = true;
  NotifyDependents(FOREVER, PART_ALL, kRefMsgTargetDeleted);
  // Whoever still refers to this target drops that reference now.
  detachDependents();
  DeleteAllRefsFromMe();
  DeleteThis();
}
