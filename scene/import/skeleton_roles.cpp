/*
 * Marks the joints, carries "a joint above" down the list and "a joint below" up it, then combines
 * them; each pass relies on parents preceding children.
 */
#include "scene/import/skeleton_roles.h"

#include <cstddef>

namespace scene {

std::vector<bool> boneNodes(const std::vector<RoleInput>& nodes) {
  const size_t n = nodes.size();
  std::vector<bool> joint(n), above(n), below(n), bone(n);
  for (size_t i = 0; i < n; ++i) joint[i] = nodes[i].meshBone || (nodes[i].animated && !nodes[i].hasMeshes);
  for (size_t i = 0; i < n; ++i) {
    const int p = nodes[i].parent;
    above[i] = p >= 0 && (joint[p] || above[p]);
  }
  for (size_t i = n; i-- > 0;) {
    const int p = nodes[i].parent;
    if (p >= 0 && (joint[i] || below[i])) below[p] = true;
  }
  for (size_t i = 0; i < n; ++i) {
    const RoleInput& r = nodes[i];
    // bone[r.parent] is already final here. In a chain joint, plain, joint, childless, the second
    // node links and the last is a tip.
    const bool tip = r.children == 0 && r.parent >= 0 && bone[r.parent];
    bone[i] = joint[i] || (!r.hasMeshes && ((above[i] && below[i]) || tip));
  }
  return bone;
}

}  // namespace scene
