#pragma once
// The class descriptors through which the host makes the plug-in's two
// classes: the skeleton object and its binding modifier. Both answer alike;
// what tells them apart is data.
#include "host/classdesc.h"

class Animatable;

namespace skelvane {

constexpr int CLASS_NAME_SIZE = 256;

class SkelvaneClassDesc : public ClassDesc {
 public:
  // nameId: the class name's string; make: a fresh object of the class.
  constexpr SkelvaneClassDesc(int nameId, SClass_ID superClass, Class_ID classId, Animatable* (*make)())
      : nameId_(nameId), superClass_(superClass), classId_(classId), make_(make) {}
  int IsPublic() override { return 1; }
  void* Create(bool loading) override;
  const char* ClassName() override;
  SClass_ID SuperClassID() override { return superClass_; }
  Class_ID ClassID() override { return classId_; }
  const char* Category() override { return ""; }

 private:
  int nameId_;
  SClass_ID superClass_;
  Class_ID classId_;
  Animatable* (*make_)();
  char name_[CLASS_NAME_SIZE] = {};
};

// The single descriptor of each class, alive as long as the module.
extern SkelvaneClassDesc SkelvaneWarpDesc;
extern SkelvaneClassDesc SkelvaneModDesc;

}  // namespace skelvane
