#pragma once
// A snapshot of a whole scene for the undo history: the scene file's bytes as
// the scene-file writer makes them, without the selection, which is not part
// of what a step changes (the history keeps it by name beside the bytes).
#include <cstdint>
#include <vector>

#include "scene/files/result.h"
#include "scene/graph/scene.h"

namespace studio {

scene::Result<std::vector<uint8_t>> sceneSnapshot(scene::Scene& scene);

}  // namespace studio
