#pragma once
// A scene holding a skeleton object on its own node, with helpers that set its
// bones the way the bone chooser does.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "deform/skeleton_fixture.h"
#include "model/svwarp.h"

using namespace skelvane;

class WarpTest : public ::testing::Test, public SceneFixture {
 protected:
  WarpTest() : warp(new SkelvaneWarp), warpNode(scene.createNode("Skeleton", nullptr, warp)) {}

  // The bone list, then a fresh table of one entry per bone named after it,
  // each with a record of n vertices.
  void setBones(const std::vector<INode*>& nodes, uint32_t n = 0) {
    warp->replaceBones(nodes.data(), static_cast<int>(nodes.size()));
    warp->influence.reset();
    warp->influence = createInfluenceTable(static_cast<int32_t>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
      setEntryName(&warp->influence->entries[i], nodes[i] ? nodes[i]->GetName() : "");
      warp->influence->entries[i].record = newInfluence(n);
    }
  }
  BoneInfluence* record(INode* bone) { return lookupInfluence(warp->influence.get(), bone); }
  std::vector<INode*> bones() {
    std::vector<INode*> list;
    for (int i = 0; i < warp->boneCount(); ++i) list.push_back(warp->boneAt(i));
    return list;
  }
  // How often maker appears among target's dependents.
  static long timesListed(ReferenceTarget* target, ReferenceMaker* maker) {
    return std::count(target->Dependents().begin(), target->Dependents().end(), maker);
  }

  SkelvaneWarp* warp;
  scene::Node* warpNode;
};
