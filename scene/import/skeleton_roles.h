#pragma once
// Which imported nodes become bone objects. Joints are the nodes a mesh names
// as a bone, and the nodes without meshes that the animation drives (an
// animated mesh node is a moving part, not a joint). Bones are the joints and,
// so that chains stay linked, every node without meshes that lies between two
// joints (a joint above and a joint below it) and every childless node without
// meshes under a bone (the tip of a chain: BVH end sites, "_end" nodes).
#include <vector>

namespace scene {

struct RoleInput {
  int parent = -1;  // index of the parent, which comes earlier; -1 for a top node
  bool hasMeshes = false;
  bool meshBone = false;  // named as a bone by some mesh
  bool animated = false;  // driven by an animation channel
  int children = 0;
};

// Parents come before their children in nodes; the answer is per node.
std::vector<bool> boneNodes(const std::vector<RoleInput>& nodes);

}  // namespace scene
