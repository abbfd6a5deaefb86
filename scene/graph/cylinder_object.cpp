/*
 * Holds the segment and side counts at their minimums and passes the parameters to cylinderMesh;
 * each setter stores its value before calling parametersChanged.
 */
#include "scene/graph/cylinder_object.h"

#include <algorithm>

#include "scene/graph/primitive_mesh.h"

namespace scene {

CylinderObject::CylinderObject(float radius, float height, int heightSegs, int sides)
    : radius_(radius), height_(height), heightSegs_(std::max(heightSegs, 1)), sides_(std::max(sides, 3)) {
  // Runs after the initialisers, so it sees the clamped counts: 0 segments and 2 sides have become
  // 1 and 3.
  build();
}

RefTargetHandle CylinderObject::Clone(RemapDir& remap) {
  return new CylinderObject(radius_, height_, heightSegs_, sides_);
}

Mesh CylinderObject::buildMesh() const { return cylinderMesh(radius_, height_, heightSegs_, sides_); }

void CylinderObject::setRadius(float v) { radius_ = v; parametersChanged(); }
void CylinderObject::setHeight(float v) { height_ = v; parametersChanged(); }
void CylinderObject::setHeightSegs(int n) { heightSegs_ = std::max(n, 1); parametersChanged(); }
void CylinderObject::setSides(int n) { sides_ = std::max(n, 3); parametersChanged(); }

}  // namespace scene
