#pragma once
// The times of a scene's keys and of one node's keys, of any track.
#include <optional>
#include <vector>

#include "host/types.h"
#include "scene/graph/scene.h"

namespace common {

struct KeyTimes {
  TimeValue first, last;
};

// None when no node has a key.
std::optional<KeyTimes> keyTimes(scene::Scene& s);
// Every time at which the node's position, rotation or scale track has a
// key, ascending, each once.
std::vector<TimeValue> nodeKeyTimes(const scene::Node& node);

}  // namespace common
