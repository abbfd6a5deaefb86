#pragma once
// A small skeleton for the deformation tests: real scene nodes as bones, a real
// parameter block and influence table, behind the operations the pass reads.
#include <memory>
#include <vector>

#include "deform/influence.h"
#include "deform/skeletonsource.h"
#include "host/paramblock.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/scene.h"
#include "scene/view/core_interface.h"

using namespace skelvane;

class TestSkeleton : public SkeletonSource {
 public:
  TestSkeleton() {
    static const ParamBlockDescID desc[] = {
        {TYPE_INT, nullptr, false, 0},   {TYPE_TIMEVALUE, nullptr, false, 1}, {TYPE_FLOAT, nullptr, false, 2},
        {TYPE_INT, nullptr, false, 3},   {TYPE_FLOAT, nullptr, false, 4},     {TYPE_INT, nullptr, false, 5},
        {TYPE_FLOAT, nullptr, false, 6},
    };
    params = CreateParameterBlock(desc, 7, 1);
    params->SetValue(PARAM_MIN_WIDTH, 0, 0.001f);
    params->SetValue(PARAM_FALLOFF, 0, 100.0f);
    params->SetValue(PARAM_STRENGTH, 0, 1.0f);
    table = createInfluenceTable(0);
  }
  ~TestSkeleton() override { params->DeleteThis(); }

  int boneCount() override { return static_cast<int>(bones.size()); }
  INode* boneAt(int i) override { return i >= 0 && i < boneCount() ? bones[i] : nullptr; }
  IParamBlock* parameters() override { return params; }
  InfluenceTable* influenceTable() override { return table.get(); }

  // One table entry per bone, named after it, with a fresh record of n vertices.
  void buildTable(uint32_t n) {
    table = createInfluenceTable(static_cast<int32_t>(bones.size()));
    for (size_t i = 0; i < bones.size(); ++i) {
      if (!bones[i]) continue;
      setEntryName(&table->entries[i], bones[i]->GetName());
      table->entries[i].record = newInfluence(n);
    }
  }
  BoneInfluence* record(int bone) { return lookupInfluence(table.get(), bones[bone]); }

  std::vector<INode*> bones;
  IParamBlock* params;
  std::unique_ptr<InfluenceTable> table;
};

// A scene with its interface installed, and helpers to make bone chains.
class SceneFixture {
 public:
  SceneFixture() : ip(scene) {}

  // A bone node at a fixed local position under parent (the root when none).
  scene::Node* bone(const char* name, Point3 localPos, scene::Node* parent = nullptr) {
    scene::Node* n = scene.createNode(name, parent, new scene::BoneObject);
    n->setLocalTM(TransMatrix(localPos));
    return n;
  }

  scene::Scene scene;
  scene::CoreInterface ip;
};
