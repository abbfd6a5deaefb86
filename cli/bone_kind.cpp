/*
 * Sorts nodes into kinds of bone by their base object and, for bone objects, by the parent's
 * object too. Null nodes and nodes without an object come out as no bone, so callers need not test
 * for them.
 */
#include "cli/bone_kind.h"

namespace cli {
namespace {

bool isBoneObject(Object* obj) { return obj && obj->IsSubClassOf(boneObjectClassID); }

}  // namespace

BoneKind boneKind(scene::Node* node) {
  if (!node) return BoneKind::None;
  Object* obj = node->GetObjectRef();
  if (!obj) return BoneKind::None;
  // Tested before the bone class, so a geometric object counts whatever its parent is.
  if (obj->SuperClassID() == SUPERCLASS_GEOMOBJECT) return BoneKind::Geometry;
  if (!isBoneObject(obj)) return BoneKind::None;
  scene::Node* parent = node->parent();
  if (!parent || parent->IsRootNode()) return BoneKind::None;
  return isBoneObject(parent->GetObjectRef()) ? BoneKind::LinkedBone : BoneKind::None;
}

bool isMeshObject(scene::Node* node) {
  Object* obj = node ? node->GetObjectRef() : nullptr;
  return obj && obj->IsSubClassOf(triObjectClassID);
}

bool isZone(scene::Node* node) {
  // The first test fails for a null node, so parent() is not reached on one.
  return boneKind(node) == BoneKind::Geometry && !isMeshObject(node) && node->parent() &&
         isBoneObject(node->parent()->GetObjectRef());
}

const char* boneKindName(BoneKind kind) {
  switch (kind) {
    case BoneKind::Geometry: return "geometry";
    case BoneKind::LinkedBone: return "linked bone";
    case BoneKind::None: break;
  }
  return "none";
}

}  // namespace cli
