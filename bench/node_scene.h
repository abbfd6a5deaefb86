#pragma once
// The scenes of the scene-file benchmarks: many nodes and little else, so
// that the figures show what each node costs to save and to load.
#include <memory>

#include "scene/graph/scene.h"

// The sizes the benchmarks save and load, smallest first.
constexpr int SCENE_SIZES[] = {10'000, 100'000, 1'000'000};

// count nodes in a tree: node i hangs under node (i - 1) / 8 (the first
// under the root), each moved from its parent, every fourth holding a dummy.
// A million nodes stand seven levels deep.
std::unique_ptr<scene::Scene> nodeScene(int count);
