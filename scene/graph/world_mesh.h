#pragma once
// A node's evaluated geometry as one triangle mesh in world space: what the
// node shows at a time, bound warps included, ready for export.
#include "host/mesh.h"
#include "host/types.h"
#include "scene/graph/node.h"

namespace scene {

// The world state at t as a triangle mesh, converted when the object is of
// another class, with the state's transformation applied when it has one (a
// state without one is in world space already). Normals are turned with the
// positions and kept of unit length, right under any scale or mirror; texture
// coordinates come as they are. Empty for none, for a node without an object
// and for objects with no triangle-mesh form.
Mesh worldMesh(Node* node, TimeValue t);
// The same before the node's warps: the mesh as it reaches its binding.
Mesh worldMeshBeforeWarps(Node* node, TimeValue t);

}  // namespace scene
