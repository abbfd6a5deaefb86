#pragma once
// The span of a scene's animation: from its first key to its last, over
// every node's position, rotation and scale keys.
#include "host/interval.h"
#include "scene/graph/scene.h"

namespace scene {

// Empty (NEVER) when no node has a key.
Interval keyRange(const Scene& scene);

}  // namespace scene
