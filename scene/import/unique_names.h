#pragma once
// Node names for an import: every name handed out is new to the scene and to
// the import. A name that is free stays as it is; a taken one gets the first
// free suffix ".2", ".3", …; an empty one takes the fallback (or
// "Node") first.
#include <string>
#include <unordered_set>

#include "scene/graph/scene.h"

namespace scene {

class UniqueNames {
 public:
  // Every name in the scene, the root's included, counts as taken.
  explicit UniqueNames(const Scene& scene);

  // Reserves and returns the name for wanted.
  std::string take(const std::string& wanted, const std::string& fallback);

 private:
  std::unordered_set<std::string> taken_;
};

}  // namespace scene
