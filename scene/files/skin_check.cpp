/*
 * Checks a mesh's skin weights list by list and returns the first problem found, or an empty
 * string.
 */
#include "scene/files/skin_check.h"

#include <cmath>

#include "scene/files/one_line.h"

namespace scene {

std::string skinProblem(const EditableMesh& m) {
  const auto& lists = m.skinWeights;
  if (lists.empty()) return {};
  if (lists.size() != m.skinJoints.size())
    return "has weights for " + std::to_string(lists.size()) + " joints of its " + std::to_string(m.skinJoints.size());
  const size_t n = m.mesh.verts.size();
  for (size_t j = 0; j < lists.size(); ++j) {
    const std::string joint = "joint " + quote(m.skinJoints[j]);
    for (size_t k = 0; k < lists[j].size(); ++k) {
      const EditableMesh::SkinWeight& w = lists[j][k];
      if (w.vertex >= n)
        return "weighs vertex " + std::to_string(w.vertex) + " of " + std::to_string(n) + " for " + joint;
      // Comparing with the entry before is enough to find both faults: 4 then 4 is a repeat, 4
      // then 2 is out of order.
      if (k > 0 && w.vertex <= lists[j][k - 1].vertex)
        return "weighs vertex " + std::to_string(w.vertex) + " out of order or twice for " + joint;
      // NaN and infinities fail the first test, zero and negative weights the second.
      if (!std::isfinite(w.weight) || !(w.weight > 0))
        return "gives vertex " + std::to_string(w.vertex) + " a weight for " + joint + " that is not a number above 0";
    }
  }
  return {};
}

}  // namespace scene
