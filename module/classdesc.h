#pragma once
// The class descriptors through which the host makes the plug-in's two
// classes: the skeleton object and its binding modifier.
#include "host/classdesc.h"

constexpr int CLASS_NAME_SIZE = 256;

class SkelvaneWarpClassDesc : public ClassDesc {
 public:
  int IsPublic() override { return 1; }
  void* Create(bool loading) override;
  const char* ClassName() override;
  SClass_ID SuperClassID() override;
  Class_ID ClassID() override;
  const char* Category() override { return ""; }

 private:
  char name_[CLASS_NAME_SIZE] = {};
};

class SkelvaneModClassDesc : public ClassDesc {
 public:
  int IsPublic() override { return 1; }
  void* Create(bool loading) override;
  const char* ClassName() override;
  SClass_ID SuperClassID() override;
  Class_ID ClassID() override;
  const char* Category() override { return ""; }

 private:
  char name_[CLASS_NAME_SIZE] = {};
};

// The single descriptor of each class, alive as long as the module.
extern SkelvaneWarpClassDesc SkelvaneWarpDesc;
extern SkelvaneModClassDesc SkelvaneModDesc;
