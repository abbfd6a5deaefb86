#pragma once
// The zone of a joint: a box in the joint's own axes around the vertices it
// leads (those whose largest weight is the joint's, ties to each), at the
// bind pose. Made
// a geometric object under the joint, it is a bone that turns with every
// part of the joint's motion, the twist about its own axis included, which a
// segment between two pivots cannot follow, and it gives a joint without a
// child, or one standing on its parent's pivot, the size of its skin.
//
// A bone's zone is the ellipsoid inscribed in its box, so the box is grown
// about its centre until that ellipsoid holds every vertex the joint leads:
// each of them then weighs most for its own joint.
#include <vector>

#include "scene/import/skin_pose.h"

namespace scene {

struct JointZone {
  Vector3d centre, sides;  // in the joint's space at the bind pose
  int vertices = 0;
};

class JointZones {
 public:
  explicit JointZones(size_t nodes) : points_(nodes) {}
  // Adds a vertex at world point p that joint leads.
  void add(int joint, const Vector3d& p, const Matrix4d& jointToWorldInverse);
  // The zone of a node; vertices 0 when it leads none. A box flat along an
  // axis (a row of vertices, or one) would give the bone a zone of no width
  // there: each side is at least MIN_ZONE_SIDE_SHARE of the largest, or of
  // fallback when every side is 0.
  JointZone zone(int joint, double fallback) const;

 private:
  std::vector<std::vector<Vector3d>> points_;
};

constexpr double MIN_ZONE_SIDE_SHARE = 0.05;

}  // namespace scene
