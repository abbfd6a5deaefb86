#pragma once
// A node's local transformation as the artist edits it: position, rotation
// and scale in the parent's space, the way the controller composes them
// (scale, then rotation, then translation), and rotations as Euler angles.
#include "host/matrix3.h"
#include "host/point3.h"
#include "host/quat.h"
#include "scene/graph/node.h"

namespace studio {

struct LocalPose {
  Point3 position{0, 0, 0};
  Quat rotation;
  Point3 scale{1, 1, 1};
};

// The node's pose at t: a keyed controller's track values, or a static
// matrix taken apart (a mirror shows as negative scales).
LocalPose poseAt(const scene::Node& node, TimeValue t);
Matrix3 poseMatrix(const LocalPose& pose);

// Euler angles in degrees, turned about X first, then Y, then Z (in the
// parent's axes); from a rotation, each within (-180, 180], of the two sets
// of angles for it the one whose angles add up to less.
Point3 eulerDegrees(const Quat& q);
Quat fromEulerDegrees(const Point3& degrees);

}  // namespace studio
