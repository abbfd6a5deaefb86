#pragma once
// Posing a node through its controller's keys: a new pose at a time becomes
// the node's rest pose or a key, by the Auto Key rules, and K keys the pose
// a node has.
//
// A node without keys takes a change for all time, unless Auto Key is on: then
// its pose before the change is keyed at frame 0 and the new one at the
// time. A track with a key at the time has that key changed. A track with
// keys elsewhere only gets a key at the time, Auto Key or not: anything else
// would lose the change at the next change of time.
#include <optional>

#include "studio/local_pose.h"

namespace studio {

// The parts of a pose a change sets; the others stay as they are.
struct PoseChange {
  std::optional<Point3> position;
  std::optional<Quat> rotation;
  std::optional<Point3> scale;
};

// What a change did, least to most worth telling.
enum class PoseOutcome {
  Rest,        // the node had no keys there and took the pose for all time
  KeyChanged,  // keys at the time took the pose
  KeyAdded,    // Auto Key set keys at the time
  KeyForced,   // keys at the time were set with Auto Key off: the node is animated
};

PoseOutcome applyPose(scene::Node& node, TimeValue t, const PoseChange& change, bool autoKey);
// Keys the node's position, rotation and scale at t with their values there.
void setKeys(scene::Node& node, TimeValue t);

}  // namespace studio
