#pragma once
// The cylinder primitive: about the pivot's z axis from 0 to height, capped.
#include "scene/graph/primitive_object.h"

namespace scene {

class CylinderObject : public PrimitiveObject {
 public:
  explicit CylinderObject(float radius = 5.0f, float height = 10.0f, int heightSegs = 1, int sides = 16);

  Class_ID ClassID() override { return cylinderObjectClassID; }
  void GetClassName(std::string& s) override { s = "Cylinder"; }
  std::string GetObjectName() override { return "Cylinder"; }
  RefTargetHandle Clone(RemapDir& remap) override;

  float radius() const { return radius_; }
  float height() const { return height_; }
  int heightSegs() const { return heightSegs_; }
  int sides() const { return sides_; }
  void setRadius(float v);
  void setHeight(float v);
  // Below 1 height segment is taken as 1, below 3 sides as 3.
  void setHeightSegs(int n);
  void setSides(int n);

 private:
  Mesh buildMesh() const override;

  float radius_, height_;
  int heightSegs_, sides_;
};

}  // namespace scene
