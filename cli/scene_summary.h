#pragma once
// What `skelvane info` tells about a scene, as JSON: the scene description
// (scene_json.h) without transformations and offsets, each mesh reduced to its
// counts ("vertexCount", "faceCount"), the names of the attributes it has
// ("attributes": "normals", "texture coordinates") and its "skin" joints, and
// each skeleton object, otherwise exactly as the description gives it, with
// "boneKinds" beside "bones": the kind of each bone (bone_kind.h), "none" for
// an empty slot. The "import" record gains "keyedInScene", the keyed
// animation's span in the scene's frames; a scene with keys has "keys": the
// first and last key times in frames and, when they span a frame, the whole
// frames around them ("frameRange", frame_range.h's keyedFrames).
#include <nlohmann/json.hpp>

#include "scene/graph/scene.h"

namespace cli {

// Throws scene::SceneJsonError for a scene the description cannot express.
nlohmann::json sceneSummary(scene::Scene& scene);

}  // namespace cli
