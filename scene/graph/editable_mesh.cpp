/*
 * Copies an editable mesh: a clone keeps the skin joints and weights, a conversion to TriObject
 * takes the mesh alone.
 */
#include "scene/graph/editable_mesh.h"

namespace scene {

RefTargetHandle EditableMesh::Clone(RemapDir& remap) {
  auto* copy = new EditableMesh(mesh);
  copy->skinJoints = skinJoints;
  copy->skinWeights = skinWeights;
  return copy;
}

Object* EditableMesh::ConvertToType(TimeValue t, Class_ID obtype) {
  // No copy here: the caller gets this very object.
  if (obtype == editableMeshClassID) return this;
  if (obtype != triObjectClassID) return nullptr;
  TriObject* tri = NewTriObject();
  tri->mesh = mesh;
  return tri;
}

}  // namespace scene
