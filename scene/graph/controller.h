#pragma once
// A node's transform controller: a static local matrix, or position, rotation
// and scale keys. Between keys position and scale are interpolated linearly and
// rotation spherically; outside the keys the end key holds.
#include <vector>

#include "host/interval.h"
#include "host/matrix3.h"
#include "host/point3.h"
#include "host/quat.h"

namespace scene {

template <class T>
struct Key {
  TimeValue time;
  T value;
};

class Controller {
 public:
  // Static identity.
  Controller();
  explicit Controller(const Matrix3& local);

  bool isStatic() const { return static_; }
  // Back to a static matrix; the keys are dropped.
  void setStatic(const Matrix3& local);
  // Setting a key makes the controller keyed (a static matrix is dropped); a key
  // at the time of an existing key of that track replaces it.
  void setPositionKey(TimeValue t, const Point3& p);
  void setRotationKey(TimeValue t, const Quat& q);
  void setScaleKey(TimeValue t, const Point3& s);

  const std::vector<Key<Point3>>& positionKeys() const { return position_; }
  const std::vector<Key<Quat>>& rotationKeys() const { return rotation_; }
  const std::vector<Key<Point3>>& scaleKeys() const { return scale_; }

  // Track values; a track without keys gives position 0, no rotation, scale 1.
  Point3 position(TimeValue t) const;
  Quat rotation(TimeValue t) const;
  Point3 scale(TimeValue t) const;

  // Scale, then rotation, then translation (row vectors). An identity result
  // carries all three identity flags. valid, when given, is narrowed.
  Matrix3 localTM(TimeValue t, Interval* valid = nullptr) const;
  // The interval around t over which localTM does not change.
  Interval validity(TimeValue t) const;

 private:
  void makeKeyed();

  bool static_ = true;
  Matrix3 local_;
  std::vector<Key<Point3>> position_;
  std::vector<Key<Quat>> rotation_;
  std::vector<Key<Point3>> scale_;
};

}  // namespace scene
