/*
 * Builds the node tree that the scene-file benchmarks save and load.
 */
#include "node_scene.h"

#include <string>
#include <vector>

#include "scene/graph/helper_objects.h"

std::unique_ptr<scene::Scene> nodeScene(int count) {
  auto s = std::make_unique<scene::Scene>();
  std::vector<scene::Node*> made;
  made.reserve(count);
  for (int i = 0; i < count; ++i) {
    // The parent always exists already, since (i - 1) / 8 is below i: nodes 1 to 8 hang under node
    // 0.
    scene::Node* parent = i == 0 ? nullptr : made[(i - 1) / 8];
    scene::Node* n = s->createNode("Node " + std::to_string(i), parent, i % 4 == 0 ? new scene::DummyObject : nullptr);
    Matrix3 local(true);
    local.SetTrans(Point3(float(i % 8), 1.0f, 0.5f));
    n->setLocalTM(local);
    made.push_back(n);
  }
  return s;
}
