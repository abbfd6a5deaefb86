#pragma once
// One mesh of a scene assimp has read, as the host's mesh: positions and
// triangles, checked, with the file's normals and first texture coordinates.
#include <assimp/mesh.h>

#include <string>
#include <vector>

#include "host/mesh.h"

namespace scene {

// "mesh 'Name'", or "an unnamed mesh".
std::string meshLabel(const aiMesh& m);
// Refuses meshes beyond the import's limits, broken lists, faces that are not
// triangles of the mesh's vertices and positions that are not finite. Normals
// or texture coordinates that are not all numbers are left out, with a phrase
// in warnings.
Mesh convertMesh(const aiMesh& m, std::vector<std::string>& warnings);

}  // namespace scene
