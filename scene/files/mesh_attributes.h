#pragma once
// The check every writer of meshes makes of the per-vertex attributes, so
// that no file holds what its reader refuses.
#include <string>

#include "host/mesh.h"

namespace scene {

// Empty when each attribute is absent or has one finite entry per vertex;
// else the problem, worded to follow "the mesh ": "has 3 normals for its 4
// vertices", "has a normal that is not a finite number".
std::string meshAttributeProblem(const Mesh& mesh);

}  // namespace scene
