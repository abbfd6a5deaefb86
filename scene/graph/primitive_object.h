#pragma once
// Common part of the parametric primitives: a geometric object whose mesh is
// built from its parameters. Changing a parameter rebuilds the mesh and tells
// the dependents (message 80). Deformation works on the triangle-mesh object the
// primitive converts to.
#include <utility>

#include "host/object.h"

namespace scene {

class PrimitiveObject : public GeomObject {
 public:
  const Mesh& mesh() const { return mesh_; }

  int IsDeformable() override { return 1; }
  int NumPoints() override { return mesh_.getNumVerts(); }
  Point3 GetPoint(int i) override { return std::as_const(mesh_).getVert(i); }
  // Moves a point of the current mesh; the next parameter change rebuilds it.
  void SetPoint(int i, const Point3& p) override { mesh_.setVert(i, p); }
  void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, bool useSel = false) override {
    box = mesh_.getBoundingBox(tm);
  }
  int CanConvertToType(Class_ID obtype) override { return obtype == ClassID() || obtype == triObjectClassID; }
  // triObjectClassID: a new TriObject with a copy of the mesh.
  Object* ConvertToType(TimeValue t, Class_ID obtype) override;
  Mesh* GetRenderMesh(TimeValue t, INode* node, bool& needDelete) override {
    needDelete = false;
    return &mesh_;
  }

 protected:
  virtual Mesh buildMesh() const = 0;
  // Builds the mesh without telling anyone; for constructors.
  void build() { mesh_ = buildMesh(); }
  // Builds the mesh and tells the dependents.
  void parametersChanged();

 private:
  Mesh mesh_;
};

}  // namespace scene
