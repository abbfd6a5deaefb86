#pragma once
// What `skelvane info` tells about a scene, as JSON: the scene description
// (scene_json.h) without transformations and offsets, each mesh reduced to its
// counts ("vertexCount", "faceCount"), and each skeleton object, otherwise
// exactly as the description gives it, with "boneKinds" beside "bones": the
// kind of each bone (bone_kind.h), "none" for an empty slot.
#include <nlohmann/json.hpp>

#include "scene/scene.h"

namespace cli {

// Throws scene::SceneJsonError for a scene the description cannot express.
nlohmann::json sceneSummary(scene::Scene& scene);

}  // namespace cli
