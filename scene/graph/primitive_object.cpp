/*
 * Converts a primitive to itself or to a separate triangle object, and rebuilds the mesh before
 * telling the dependents of a change.
 */
#include "scene/graph/primitive_object.h"

namespace scene {

Object* PrimitiveObject::ConvertToType(TimeValue t, Class_ID obtype) {
  if (obtype == ClassID()) return this;
  if (obtype != triObjectClassID) return nullptr;
  TriObject* tri = NewTriObject();
  tri->mesh = mesh_;
  return tri;
}

void PrimitiveObject::parametersChanged() {
  build();
  NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
}

}  // namespace scene
