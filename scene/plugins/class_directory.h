#pragma once
// Where the scene-file loader finds the class descriptors of classes that are
// not the host's own: the loaded plug-in modules, or a fixed list of classes
// linked into the program.
#include <initializer_list>
#include <vector>

#include "host/classdesc.h"

namespace scene {

class ClassDirectory {
 public:
  virtual ~ClassDirectory() = default;
  // The descriptor of that class, or none.
  virtual ClassDesc* findClass(SClass_ID superClassID, Class_ID classID) const = 0;
};

class ClassList : public ClassDirectory {
 public:
  ClassList(std::initializer_list<ClassDesc*> classes) : classes_(classes) {}
  ClassDesc* findClass(SClass_ID superClassID, Class_ID classID) const override {
    for (ClassDesc* d : classes_) {
      if (d && d->SuperClassID() == superClassID && d->ClassID() == classID) return d;
    }
    return nullptr;
  }

 private:
  std::vector<ClassDesc*> classes_;
};

}  // namespace scene
