#pragma once
// The binding: the space-warp modifier on a bound node's stack. It refers to
// the skeleton object (reference 0) and to the node it was made for
// (reference 1), and runs the deformation at every evaluation.
#include "deform/deformcache.h"
#include "host/inode.h"
#include "host/object.h"

namespace skelvane {

class SkelvaneWarp;

constexpr Class_ID SKELVANE_MOD_CLASS_ID(0x36596560, 0x36596561);

class SkelvaneMod : public Modifier {
 public:
  // Unbound, as made by its class descriptor (a scene load restores the references).
  SkelvaneMod();
  // Bound: reference 0 to the skeleton object, then reference 1 to the node.
  SkelvaneMod(SkelvaneWarp* warp, INode* node);
  ~SkelvaneMod() override;

  SkelvaneWarp* warp = nullptr;
  INode* node = nullptr;
  // The weights of the last evaluation, for the next one.
  DeformCache cache;

  void GetClassName(std::string& s) override;
  Class_ID ClassID() override { return SKELVANE_MOD_CLASS_ID; }
  SClass_ID SuperClassID() override { return SUPERCLASS_WSM_MODIFIER; }
  void DeleteThis() override { delete this; }
  int NumRefs() override { return 2; }
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle rtarg) override;
  RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                             RefMessage message) override;
  RefTargetHandle Clone(RemapDir& remap) override;
  std::string GetObjectName() override;
  Interval LocalValidity(TimeValue t) override;
  ChannelMask ChannelsUsed() override { return GEOM_CHANNEL; }
  ChannelMask ChannelsChanged() override { return GEOM_CHANNEL; }
  Class_ID InputType() override { return triObjectClassID; }
  // The results go to the binding's own array; see deformMesh.
  bool ReplacesPoints() override { return true; }
  void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;
  int DependOnTopology(ModContext& mc) override { return 1; }
  void BeginEditParams(Interface* ip, DWORD flags, Animatable* prev) override;
  void EndEditParams(Interface* ip, DWORD flags, Animatable* next) override;
};

// The interface handed to the binding when its parameter editing began; none otherwise.

}  // namespace skelvane
