#pragma once
// Which axis of a model file points up. The host stands on z: a file made
// y-up is turned a quarter about x on import (its +y becomes +z), so that a
// character faces the front view upright.
#include <string>

struct aiScene;

namespace scene {

// The up axis of the file's format, 'y' or 'z', as assimp hands it over:
// glTF, Collada (assimp turns z-up Collada to y-up), X, BVH, OBJ, MS3D and B3D
// are y-up; an FBX file says which in its settings, y when it does not; every
// other format is taken as z-up and left as it is.
char conventionalUp(const std::string& path, const aiScene& scene);

}  // namespace scene
