/*
 * Evaluates a node's local transform, either one fixed matrix or three independent key tracks.
 * insertKey keeps each track sorted with one key per time, which sample and trackValidity rely on.
 * localTM combines the three sampled values, and validity intersects the intervals of the tracks.
 */
#include "scene/graph/controller.h"

#include <algorithm>
#include <cstdint>

namespace scene {
namespace {

// Identity-valued matrices get the identity flags, so products keep them.
Matrix3 withIdentityFlags(const Matrix3& m) { return m == Matrix3(true) ? Matrix3(true) : m; }

template <class T>
void insertKey(std::vector<Key<T>>& keys, TimeValue t, const T& v) {
  auto it = std::lower_bound(keys.begin(), keys.end(), t,
                             [](const Key<T>& k, TimeValue time) { return k.time < time; });
  if (it != keys.end() && it->time == t) {
    it->value = v;
  } else {
    keys.insert(it, Key<T>{t, v});
  }
}

// The early returns leave t strictly between the first and last key, so hi is never begin or end
// and hi - 1 exists.
template <class T, class Mix>
T sample(const std::vector<Key<T>>& keys, TimeValue t, const T& none, Mix mix) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                             [](TimeValue time, const Key<T>& k) { return time < k.time; });
  auto lo = hi - 1;
  // The times are subtracted in 64 bits, as far-apart keys could overflow an int. With keys at 0
  // and 160, t = 40 gives u = 0.25.
  const double span = double(int64_t(hi->time) - lo->time);
  const float u = static_cast<float>(double(int64_t(t) - lo->time) / span);
  return mix(lo->value, hi->value, u);
}

// With keys at 100 and 200, t = 50 gives everything up to 100, t = 150 only that instant. A track
// with one key or none never changes.
template <class T>
Interval trackValidity(const std::vector<Key<T>>& keys, TimeValue t) {
  if (keys.size() <= 1) return FOREVER;
  if (t <= keys.front().time) return Interval(TIME_NEGINFINITY, keys.front().time);
  if (t >= keys.back().time) return Interval(keys.back().time, TIME_POSINFINITY);
  return Interval(t, t);
}

Point3 lerp(const Point3& a, const Point3& b, float u) { return a + (b - a) * u; }

}  // namespace

Controller::Controller() : local_(true) {}

Controller::Controller(const Matrix3& local) : local_(withIdentityFlags(local)) {}

void Controller::setStatic(const Matrix3& local) {
  static_ = true;
  local_ = withIdentityFlags(local);
  position_.clear();
  rotation_.clear();
  scale_.clear();
}

// Keys already set stay, so the setters can add to the tracks one after another; only the static
// matrix is reset.
void Controller::makeKeyed() {
  static_ = false;
  local_ = Matrix3(true);
}

void Controller::setPositionKey(TimeValue t, const Point3& p) {
  makeKeyed();
  insertKey(position_, t, p);
}

void Controller::setRotationKey(TimeValue t, const Quat& q) {
  makeKeyed();
  insertKey(rotation_, t, q);
}

void Controller::setScaleKey(TimeValue t, const Point3& s) {
  makeKeyed();
  insertKey(scale_, t, s);
}

Point3 Controller::position(TimeValue t) const { return sample(position_, t, Point3(0, 0, 0), lerp); }

Quat Controller::rotation(TimeValue t) const {
  return sample(rotation_, t, Quat(), [](const Quat& a, const Quat& b, float u) { return Slerp(a, b, u); });
}

Point3 Controller::scale(TimeValue t) const { return sample(scale_, t, Point3(1, 1, 1), lerp); }

Matrix3 Controller::localTM(TimeValue t, Interval* valid) const {
  if (valid) *valid &= validity(t);
  if (static_) return local_;
  const Point3 s = scale(t);
  const Quat q = rotation(t);
  const Point3 p = position(t);
  Matrix3 m(true);
  // Factors that change nothing are left out, so with none applied the result is still
  // Matrix3(true) with its identity flags.
  if (!(s == Point3(1, 1, 1))) m = ScaleMatrix(s);
  if (!q.IsIdentity()) m = m * q.ToMatrix();
  if (!(p == Point3(0, 0, 0))) m = m * TransMatrix(p);
  return m;
}

Interval Controller::validity(TimeValue t) const {
  if (static_) return FOREVER;
  // One track between two of its keys is enough to narrow the whole to the instant t.
  return trackValidity(position_, t) & trackValidity(rotation_, t) & trackValidity(scale_, t);
}

}  // namespace scene
