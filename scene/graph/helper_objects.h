#pragma once
// Helper objects: no geometry, no points. The bone object links bones into
// chains; the dummy marks a place in the hierarchy.
#include "host/object.h"

namespace scene {

class BoneObject : public Object {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_HELPER; }
  Class_ID ClassID() override { return boneObjectClassID; }
  void GetClassName(std::string& s) override { s = "Bone"; }
  std::string GetObjectName() override { return "Bone"; }
  RefTargetHandle Clone(RemapDir& remap) override { return new BoneObject; }
};

class DummyObject : public Object {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_HELPER; }
  Class_ID ClassID() override { return dummyObjectClassID; }
  void GetClassName(std::string& s) override { s = "Dummy"; }
  std::string GetObjectName() override { return "Dummy"; }
  RefTargetHandle Clone(RemapDir& remap) override { return new DummyObject; }
};

}  // namespace scene
