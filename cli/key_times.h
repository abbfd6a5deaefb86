#pragma once
// The times of a scene's first and last keys, of any node's track.
#include <optional>

#include "host/types.h"
#include "scene/graph/scene.h"

namespace cli {

struct KeyTimes {
  TimeValue first, last;
};

// None when no node has a key.
std::optional<KeyTimes> keyTimes(scene::Scene& s);

}  // namespace cli
