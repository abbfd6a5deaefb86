/*
 * Seeds a set with the scene's node names and adds each name handed out, so later requests see
 * earlier ones.
 */
#include "scene/import/unique_names.h"

namespace scene {

UniqueNames::UniqueNames(const Scene& scene) {
  taken_.insert(ROOT_NODE_NAME);
  for (Node* n : scene.nodes()) taken_.insert(n->GetName());
}

std::string UniqueNames::take(const std::string& wanted, const std::string& fallback) {
  const std::string base = !wanted.empty() ? wanted : !fallback.empty() ? fallback : "Node";
  std::string name = base;
  // With "Arm" and "Arm.2" taken, k stops at 3 and gives "Arm.3".
  for (int k = 2; taken_.count(name); ++k) name = base + "." + std::to_string(k);
  taken_.insert(name);
  return name;
}

}  // namespace scene
