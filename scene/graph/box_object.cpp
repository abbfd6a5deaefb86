/*
 * Keeps a box's sizes and segment counts and makes its mesh from them with boxMesh. The
 * constructor and the setters raise segment counts to at least 1, so buildMesh passes on no
 * smaller one. Each setter stores its value before it calls parametersChanged.
 */
#include "scene/graph/box_object.h"

#include <algorithm>

#include "scene/graph/primitive_mesh.h"

namespace scene {

BoxObject::BoxObject(float length, float width, float height, int lengthSegs, int widthSegs, int heightSegs)
    : length_(length),
      width_(width),
      height_(height),
      lengthSegs_(std::max(lengthSegs, 1)),
      widthSegs_(std::max(widthSegs, 1)),
      heightSegs_(std::max(heightSegs, 1)) {
  // Runs once all six parameters are set; a virtual call made from here reaches this class's
  // buildMesh, which one from the base constructor would not.
  build();
}

RefTargetHandle BoxObject::Clone(RemapDir& remap) {
  return new BoxObject(length_, width_, height_, lengthSegs_, widthSegs_, heightSegs_);
}

Mesh BoxObject::buildMesh() const {
  return boxMesh(length_, width_, height_, lengthSegs_, widthSegs_, heightSegs_);
}

void BoxObject::setLength(float v) { length_ = v; parametersChanged(); }
void BoxObject::setWidth(float v) { width_ = v; parametersChanged(); }
void BoxObject::setHeight(float v) { height_ = v; parametersChanged(); }
void BoxObject::setLengthSegs(int n) { lengthSegs_ = std::max(n, 1); parametersChanged(); }
void BoxObject::setWidthSegs(int n) { widthSegs_ = std::max(n, 1); parametersChanged(); }
void BoxObject::setHeightSegs(int n) { heightSegs_ = std::max(n, 1); parametersChanged(); }

}  // namespace scene
