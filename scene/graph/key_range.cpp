/*
 * Folds the first and last key times of each node's three tracks into one interval.
 */
#include "scene/graph/key_range.h"

#include <algorithm>

namespace scene {
namespace {

template <class T>
void widen(const std::vector<Key<T>>& keys, bool& any, TimeValue& first, TimeValue& last) {
  if (keys.empty()) return;
  // Keys are kept in time order.
  first = any ? std::min(first, keys.front().time) : keys.front().time;
  last = any ? std::max(last, keys.back().time) : keys.back().time;
  any = true;
}

}  // namespace

Interval keyRange(const Scene& scene) {
  // Until any is set, first and last are placeholders: keys from 20 to 50 give 20 to 50, not 0 to
  // 50.
  bool any = false;
  TimeValue first = 0, last = 0;
  for (const Node* n : scene.nodes()) {
    const Controller& c = n->controller();
    widen(c.positionKeys(), any, first, last);
    widen(c.rotationKeys(), any, first, last);
    widen(c.scaleKeys(), any, first, last);
  }
  return any ? Interval(first, last) : NEVER;
}

}  // namespace scene
