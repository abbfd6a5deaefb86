#pragma once
// Scenes in and out by the file's name: a JSON description for a name ending
// in .json (in any case), a scene file for any other.
#include <string>

#include "scene/files/scenefile.h"
#include "scene/graph/scene.h"
#include "scene/plugins/class_directory.h"

namespace common {

// Whether a path names a JSON description (by its extension).
bool isJsonPath(const std::string& path);

// Reads the scene file or the description at path.
scene::SceneLoad readScene(const std::string& path, const scene::ClassDirectory& classes);
// Writes the scene as a scene file or a description, by path's extension.
scene::Status writeScene(scene::Scene& scene, const std::string& path);

}  // namespace common
