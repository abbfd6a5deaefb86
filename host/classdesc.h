#pragma once
// A plug-in class descriptor: how the host learns about a class and makes
// its objects.
#include "host/classid.h"
#include "host/types.h"

class Interface;

class ClassDesc {
 public:
  virtual ~ClassDesc() = default;
  virtual int IsPublic() = 0;
  // A new object of the class, as an Animatable*; loading tells whether a
  // scene is being loaded.
  virtual void* Create(bool loading = false) = 0;
  virtual int BeginCreate(Interface* ip) { return 0; }
  virtual int EndCreate(Interface* ip) { return 0; }
  virtual const char* ClassName() = 0;
  virtual SClass_ID SuperClassID() = 0;
  virtual Class_ID ClassID() = 0;
  virtual const char* Category() = 0;
};

// The version of the plug-in interface this host offers and accepts.
constexpr uint32_t PLUGIN_API_VERSION = 100;
