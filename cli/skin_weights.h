#pragma once
// The weights a skeleton object's deformation gives its bound mesh, read
// through the skeleton module's automation table, with what they belong to:
// the bones by name, the bound mesh as it reaches the deformation at the
// master frame, and the exclusion sets in force.
#include <string>
#include <vector>

#include "host/mesh.h"
#include "scene/graph/scene.h"

namespace cli {

struct BoneShare {
  int bone;      // in the bone list
  float share;   // of the vertex's blend, the shares of a vertex adding up to 1
};

struct SkinWeights {
  std::string warp, boundNode;
  TimeValue masterTime = 0;
  float minWidth = 0;
  std::vector<std::string> bones;  // the bone list; "" for an empty slot
  Mesh mesh;                       // in world space at the master time, before the deformation
  std::vector<std::vector<BoneShare>> shares;  // per vertex, in bone order; empty for a vertex no bone moves
  std::vector<std::vector<int>> excluded;      // per bone, the vertices it leaves alone, increasing
};

// The weights of the skeleton object held by the node warp; false with one
// sentence in error when it is none, has no bound mesh, or the module cannot
// tell.
bool readSkinWeights(class Context& ctx, scene::Node* warp, SkinWeights& out, std::string& error);

}  // namespace cli
