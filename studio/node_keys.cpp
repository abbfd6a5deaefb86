/*
 * Turns a pose change into either a new local matrix or controller keys. The pose at the time is
 * read first and the change laid over it, so parts the change leaves out keep their values. Keys
 * are set on a copy of the controller, which the node gets back in one call. Position, rotation
 * and scale tracks each follow the key rules on their own, and the strongest outcome among them is
 * reported.
 */
#include "studio/node_keys.h"

#include <algorithm>
#include <vector>

namespace studio {
namespace {

// Times must match to the tick: a key one tick away counts as another key.
template <class T>
bool keyedAt(const std::vector<scene::Key<T>>& keys, TimeValue t) {
  return std::any_of(keys.begin(), keys.end(), [t](const scene::Key<T>& k) { return k.time == t; });
}

// One track's part of the rules; set(time, value) keys it.
template <class T, class Set>
PoseOutcome keyTrack(const std::vector<scene::Key<T>>& keys, TimeValue t, const T& before, const T& after,
                     bool autoKey, Set set) {
  // An animated controller can still have an empty track, such as rotation when position alone was
  // keyed. At t = 0 the keys for before and after would share one time, so Auto Key adds nothing
  // there and the single key counts as Rest.
  if (keys.empty()) {
    if (autoKey && t != 0) {
      set(0, before);
      set(t, after);
      return PoseOutcome::KeyAdded;
    }
    set(t, after);
    return PoseOutcome::Rest;
  }
  // Looked up before set runs, because afterwards there is a key at t and the answer would no
  // longer tell a changed key from a new one.
  const bool had = keyedAt(keys, t);
  set(t, after);
  if (had) return PoseOutcome::KeyChanged;
  return autoKey ? PoseOutcome::KeyAdded : PoseOutcome::KeyForced;
}

}  // namespace

PoseOutcome applyPose(scene::Node& node, TimeValue t, const PoseChange& change, bool autoKey) {
  const LocalPose before = poseAt(node, t);
  LocalPose after = before;
  if (change.position) after.position = *change.position;
  if (change.rotation) after.rotation = *change.rotation;
  if (change.scale) after.scale = *change.scale;

  if (node.controller().isStatic()) {
    if (!autoKey) {
      node.setLocalTM(poseMatrix(after));
      return PoseOutcome::Rest;
    }
    // Every track starts from the pose before, so the parts left alone keep it.
    scene::Controller c;
    // The old pose goes in first: at t = 0 both rounds key the same time, and the new pose has to
    // be the one that stays.
    c.setPositionKey(0, before.position);
    c.setRotationKey(0, before.rotation);
    c.setScaleKey(0, before.scale);
    c.setPositionKey(t, after.position);
    c.setRotationKey(t, after.rotation);
    c.setScaleKey(t, after.scale);
    node.setController(c);
    return PoseOutcome::KeyAdded;
  }

  scene::Controller c = node.controller();
  PoseOutcome outcome = PoseOutcome::Rest;
  // Relies on the order of PoseOutcome: a position that gives KeyChanged and a rotation that gives
  // KeyForced are reported as KeyForced.
  auto take = [&outcome](PoseOutcome o) { outcome = std::max(outcome, o); };
  if (change.position)
    take(keyTrack(c.positionKeys(), t, before.position, after.position, autoKey,
                  [&c](TimeValue at, const Point3& p) { c.setPositionKey(at, p); }));
  if (change.rotation)
    take(keyTrack(c.rotationKeys(), t, before.rotation, after.rotation, autoKey,
                  [&c](TimeValue at, const Quat& q) { c.setRotationKey(at, q); }));
  if (change.scale)
    take(keyTrack(c.scaleKeys(), t, before.scale, after.scale, autoKey,
                  [&c](TimeValue at, const Point3& s) { c.setScaleKey(at, s); }));
  node.setController(c);
  return outcome;
}

void setKeys(scene::Node& node, TimeValue t) {
  const LocalPose pose = poseAt(node, t);
  // A static controller is not carried over: its pose, already read above, goes into an empty one
  // as keys.
  scene::Controller c = node.controller().isStatic() ? scene::Controller() : node.controller();
  c.setPositionKey(t, pose.position);
  c.setRotationKey(t, pose.rotation);
  c.setScaleKey(t, pose.scale);
  node.setController(c);
}

}  // namespace studio
