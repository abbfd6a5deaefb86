#include "scene/graph/world_mesh.h"

#include <optional>

namespace scene {
namespace {

// Normals go through the inverse transpose of the linear part, which keeps
// them at right angles to the surface under a non-uniform scale and pointing
// out of it under a mirror: for row vectors, component j is the normal's dot
// product with row j of the inverse. A singular transformation has no
// inverse; its normals come through unturned.
void transformNormals(std::vector<Point3>& normals, const Matrix3& tm) {
  const Matrix3 inverse = Inverse(tm);
  for (Point3& n : normals) {
    const Point3 turned(DotProd(n, inverse.GetRow(0)), DotProd(n, inverse.GetRow(1)), DotProd(n, inverse.GetRow(2)));
    const float length = turned.Length();
    // A normal that was the zero vector stays one.
    n = length > 0 ? turned / length : turned;
  }
}

// The state's object as a triangle mesh in world space.
Mesh meshOfState(const ObjectState& os, TimeValue t) {
  Mesh out;
  Object* obj = os.obj;
  if (!obj) return out;
  std::optional<Matrix3> tm;
  if (const Matrix3* m = os.GetTM()) tm = *m;

  Object* converted = obj->IsSubClassOf(triObjectClassID) ? obj
                      : obj->CanConvertToType(triObjectClassID) ? obj->ConvertToType(t, triObjectClassID)
                                                                : nullptr;
  if (auto* tri = dynamic_cast<TriObject*>(converted)) out = tri->mesh;
  if (converted && converted != obj) converted->DeleteThis();

  if (tm && !tm->IsIdentity()) {
    for (Point3& p : out.verts.edit()) p = p * *tm;
    transformNormals(out.normals, *tm);
  }
  return out;
}

}  // namespace

Mesh worldMesh(Node* node, TimeValue t) {
  if (!node) return {};
  return meshOfState(node->EvalWorldState(t), t);
}

Mesh worldMeshBeforeWarps(Node* node, TimeValue t) {
  if (!node || !node->GetObjectRef()) return {};
  return meshOfState(node->stateBeforeWarps(t), t);
}

}  // namespace scene
