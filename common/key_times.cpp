/*
 * Gathers key times from the position, rotation and scale tracks of a node's controller, either as
 * one span over the whole scene or as a sorted list for one node.
 */
#include "common/key_times.h"

#include <algorithm>

namespace common {

std::optional<KeyTimes> keyTimes(scene::Scene& s) {
  std::optional<KeyTimes> span;
  // The first key sets both ends and later ones only widen them: 20, 5, 30 gives 5 to 30.
  auto take = [&](TimeValue t) { span = span ? KeyTimes{std::min(span->first, t), std::max(span->last, t)} : KeyTimes{t, t}; };
  for (scene::Node* n : s.nodes()) {
    const scene::Controller& c = n->controller();
    for (const auto& k : c.positionKeys()) take(k.time);
    for (const auto& k : c.rotationKeys()) take(k.time);
    for (const auto& k : c.scaleKeys()) take(k.time);
  }
  return span;
}

std::vector<TimeValue> nodeKeyTimes(const scene::Node& node) {
  const scene::Controller& c = node.controller();
  std::vector<TimeValue> times;
  for (const auto& k : c.positionKeys()) times.push_back(k.time);
  for (const auto& k : c.rotationKeys()) times.push_back(k.time);
  for (const auto& k : c.scaleKeys()) times.push_back(k.time);
  std::sort(times.begin(), times.end());
  // unique drops only neighbouring duplicates, so the sort must come first.
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

}  // namespace common
