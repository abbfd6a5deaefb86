/*
 * Encodes the scene with its nodes' selection flags cleared, so that selection alone makes no
 * difference, and puts the flags back even when encoding fails.
 */
#include "studio/scene_snapshot.h"

#include "scene/files/scenefile.h"

namespace studio {

scene::Result<std::vector<uint8_t>> sceneSnapshot(scene::Scene& scene) {
  std::vector<scene::Node*> selected;
  for (scene::Node* n : scene.nodes()) {
    if (!n->Selected()) continue;
    selected.push_back(n);
    n->setSelected(false);
  }
  scene::Result<std::vector<uint8_t>> bytes = scene::encodeScene(scene);
  for (scene::Node* n : selected) n->setSelected(true);
  return bytes;
}

}  // namespace studio
