#pragma once
// The box primitive: width along x and length along y centred on the pivot,
// height along z from 0, each with its segment count.
#include "scene/graph/primitive_object.h"

namespace scene {

class BoxObject : public PrimitiveObject {
 public:
  explicit BoxObject(float length = 10.0f, float width = 10.0f, float height = 10.0f, int lengthSegs = 1,
                     int widthSegs = 1, int heightSegs = 1);

  Class_ID ClassID() override { return boxObjectClassID; }
  void GetClassName(std::string& s) override { s = "Box"; }
  std::string GetObjectName() override { return "Box"; }
  RefTargetHandle Clone(RemapDir& remap) override;

  float length() const { return length_; }
  float width() const { return width_; }
  float height() const { return height_; }
  int lengthSegs() const { return lengthSegs_; }
  int widthSegs() const { return widthSegs_; }
  int heightSegs() const { return heightSegs_; }
  void setLength(float v);
  void setWidth(float v);
  void setHeight(float v);
  // Segment counts below 1 are taken as 1.
  void setLengthSegs(int n);
  void setWidthSegs(int n);
  void setHeightSegs(int n);

 private:
  Mesh buildMesh() const override;

  float length_, width_, height_;
  int lengthSegs_, widthSegs_, heightSegs_;
};

}  // namespace scene
