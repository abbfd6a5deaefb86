/*
 * Evaluates the node, copies the mesh out of its object or of a temporary conversion, and
 * transforms only that copy, so the scene's own vertices stay as they are.
 */
#include "scene/world_mesh.h"

#include <optional>

namespace scene {

Mesh worldMesh(Node* node, TimeValue t) {
  Mesh out;
  if (!node) return out;
  const ObjectState& os = node->EvalWorldState(t);
  Object* obj = os.obj;
  if (!obj) return out;
  std::optional<Matrix3> tm;
  // Copied before the conversion, so that the matrix does not depend on the state staying valid.
  if (const Matrix3* m = os.GetTM()) tm = *m;

  Object* converted = obj->IsSubClassOf(triObjectClassID) ? obj
                      : obj->CanConvertToType(triObjectClassID) ? obj->ConvertToType(t, triObjectClassID)
                                                                : nullptr;
  if (auto* tri = dynamic_cast<TriObject*>(converted)) out = tri->mesh;
  // Only a separate object made by the conversion is deleted, and only after its mesh has been
  // copied.
  if (converted && converted != obj) converted->DeleteThis();

  if (tm && !tm->IsIdentity()) {
    for (Point3& p : out.verts) p = p * *tm;
  }
  return out;
}

}  // namespace scene
