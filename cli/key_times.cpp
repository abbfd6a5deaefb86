/*
 * Folds the times of all position, rotation and scale keys into one least and one greatest value;
 * the result stays empty until a first key is met.
 */
#include "cli/key_times.h"

#include <algorithm>

namespace cli {

std::optional<KeyTimes> keyTimes(scene::Scene& s) {
  std::optional<KeyTimes> span;
  auto take = [&](TimeValue t) { span = span ? KeyTimes{std::min(span->first, t), std::max(span->last, t)} : KeyTimes{t, t}; };
  for (scene::Node* n : s.nodes()) {
    const scene::Controller& c = n->controller();
    for (const auto& k : c.positionKeys()) take(k.time);
    for (const auto& k : c.rotationKeys()) take(k.time);
    for (const auto& k : c.scaleKeys()) take(k.time);
  }
  return span;
}

}  // namespace cli
