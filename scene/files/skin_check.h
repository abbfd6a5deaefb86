#pragma once
// The check every writer and reader of an editable mesh's skin makes, so that
// no file holds what its reader refuses.
#include <string>

#include "scene/graph/editable_mesh.h"

namespace scene {

// Empty when the weights are absent, or one list per skin joint whose vertices
// increase, each below the mesh's vertex count, with finite weights above 0;
// else the problem, worded to follow "the mesh ": "has weights for 3 joints
// of its 4", "weighs vertex 9 of 8 for joint 'Hip'".
std::string skinProblem(const EditableMesh& mesh);

}  // namespace scene
