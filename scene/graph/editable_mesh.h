#pragma once
// The editable mesh object: a triangle-mesh object the user edits directly.
// It counts as a triangle-mesh object; its conversion to one is a plain copy.
#include <cstdint>
#include <string>
#include <vector>

#include "host/object.h"

namespace scene {

class EditableMesh : public TriObject {
 public:
  EditableMesh() = default;
  explicit EditableMesh(const Mesh& m) { mesh = m; }

  // The nodes a model file skinned this mesh to, by name, in the file's order;
  // empty for a mesh that no file skinned. Kept with the mesh, so that a
  // skinned mesh can be told from a prop after the import.
  std::vector<std::string> skinJoints;
  // The file's weights, one list per joint of skinJoints: the vertices the
  // joint moves, each once, with weights above 0.
  struct SkinWeight {
    uint32_t vertex = 0;
    float weight = 0;
    bool operator==(const SkinWeight&) const = default;
  };
  std::vector<std::vector<SkinWeight>> skinWeights;

  Class_ID ClassID() override { return editableMeshClassID; }
  void GetClassName(std::string& s) override { s = "Editable Mesh"; }
  std::string GetObjectName() override { return "Editable Mesh"; }
  bool IsSubClassOf(Class_ID classID) override {
    return classID == editableMeshClassID || classID == triObjectClassID;
  }
  RefTargetHandle Clone(RemapDir& remap) override;
  int CanConvertToType(Class_ID obtype) override {
    return obtype == editableMeshClassID || obtype == triObjectClassID;
  }
  // triObjectClassID: a new TriObject with a copy of the mesh.
  Object* ConvertToType(TimeValue t, Class_ID obtype) override;
  // An edit of the points reaches the nodes that show the mesh.
  void PointsWereChanged() override { NotifyDependents(FOREVER, PART_GEOM, kRefMsgChange); }
};

}  // namespace scene
