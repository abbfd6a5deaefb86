/*
 * Keeps a view's settings and derives from them the axes, eye and focal length that projection and
 * picking rays read. Whatever changes an input of those derived values must end in refresh, while
 * the orthographic scale is read directly and needs none. World points pass through toCamera and
 * then cameraToWindow, which divides by depth in the user view and by the scale otherwise; ray
 * goes the opposite way.
 */
#include "scene/view/viewport_camera.h"

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

constexpr float PITCH_LIMIT = 1.5533430f;  // 89 degrees
// The part of the window a framed box fills in orthographic views.
constexpr float FRAME_FILL = 0.8f;

Point3 unit(const Point3& v) {
  const float len = v.Length();
  return len > 0.0f ? v / len : v;
}

}  // namespace

ViewportCamera::ViewportCamera(ViewType type, int width, int height) : type_(type) {
  setWindowSize(width, height);
}

void ViewportCamera::setWindowSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  refresh();
}

void ViewportCamera::setOrthoScale(float s) {
  // NaN fails the first comparison, so a bad value leaves the old scale in place and later
  // divisions by it stay valid.
  if (s > 0.0f && std::isfinite(s)) orthoScale_ = s;
}

void ViewportCamera::setDistance(float d) {
  if (d > 0.0f && std::isfinite(d)) distance_ = d;
  refresh();
}

void ViewportCamera::orbit(float dYaw, float dPitch) {
  if (!perspective()) return;
  // The remainder keeps yaw within half a turn either way: 3.0 + 0.5 becomes about -2.78, the same
  // direction.
  yaw_ = std::remainder(yaw_ + dYaw, 6.2831853f);
  pitch_ = std::clamp(pitch_ + dPitch, -PITCH_LIMIT, PITCH_LIMIT);
  refresh();
}

void ViewportCamera::pan(float dx, float dy) {
  const float wpp = worldPerPixel(target_);
  // The target moves against the mouse: at 0.1 units per pixel, a drag of 30 pixels to the right
  // shifts it 3 units left. Window y runs down, hence the opposite sign for up.
  target_ += up() * (dy * wpp) - right() * (dx * wpp);
  refresh();
}

void ViewportCamera::zoom(float factor) {
  if (!(factor > 0.0f) || !std::isfinite(factor)) return;
  if (perspective())
    setDistance(distance_ / factor);
  else
    setOrthoScale(orthoScale_ / factor);
}

void ViewportCamera::zoomExtents(const Box3& box) {
  if (box.IsEmpty()) return;
  setTarget(box.Center());
  const Point3 half = box.Width() * 0.5f;
  if (perspective()) {
    // The box's bounding sphere, fitted into the narrower of the two angles.
    const float radius = half.Length();
    const double halfV = fov_ * 0.5;
    // Multiplying by the width before dividing by the height keeps the quotient in floating point.
    const double halfH = std::atan(std::tan(halfV) * width_ / height_);
    const double halfAngle = std::min(halfV, halfH);
    // The view's edge rays touch the sphere, which calls for the sine: a half angle of 22.5
    // degrees gives about 2.61 radii. A single point has no radius and keeps the old distance.
    if (radius > 0.0f) setDistance(static_cast<float>(radius / std::sin(halfAngle)));
    return;
  }
  float extentX = 0.0f, extentY = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const Point3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    extentX = std::max(extentX, std::fabs(DotProd(corner, right())));
    extentY = std::max(extentY, std::fabs(DotProd(corner, up())));
  }
  // The larger scale wins so both directions fit: a half extent of 40 in 100 pixels needs 80 / 80
  // = 1 unit per pixel. A zero result is refused by setOrthoScale.
  setOrthoScale(std::max(2.0f * extentX / (width_ * FRAME_FILL), 2.0f * extentY / (height_ * FRAME_FILL)));
}

void ViewportCamera::refresh() {
  switch (type_) {
    case ViewType::Front: forward_ = {0, 1, 0}, right_ = {1, 0, 0}, up_ = {0, 0, 1}; break;
    case ViewType::Top: forward_ = {0, 0, -1}, right_ = {1, 0, 0}, up_ = {0, 1, 0}; break;
    case ViewType::Left: forward_ = {1, 0, 0}, right_ = {0, -1, 0}, up_ = {0, 0, 1}; break;
    case ViewType::User: {
      const float cp = std::cos(pitch_);
      forward_ = -Point3(cp * std::cos(yaw_), cp * std::sin(yaw_), std::sin(pitch_));
      // The pitch limit keeps forward off world Z, where this product would vanish and leave no
      // right axis.
      right_ = unit(CrossProd(forward_, Point3(0, 0, 1)));
      up_ = CrossProd(right_, forward_);
      break;
    }
  }
  eye_ = target_ - forward_ * distance_;
  focal_ = height_ * 0.5f / std::tan(fov_ * 0.5f);
}

Point3 ViewportCamera::toCamera(const Point3& world) const {
  const Point3 d = world - eye();
  return {DotProd(d, right()), DotProd(d, up()), DotProd(d, forward())};
}

float ViewportCamera::nearDepth() const { return distance_ * 1e-3f; }

bool ViewportCamera::cameraToWindow(const Point3& c, Point3& window) const {
  float x = c.x, y = c.y;
  if (perspective()) {
    // Written as a negation so that a NaN depth is refused as well.
    if (!(c.z >= nearDepth())) return false;
    const float f = focalLength() / c.z;
    x *= f;
    y *= f;
  } else {
    x /= orthoScale_;
    y /= orthoScale_;
  }
  window = Point3(width_ * 0.5f + x, height_ * 0.5f - y, c.z);
  return true;
}

void ViewportCamera::ray(float x, float y, Point3& origin, Point3& direction) const {
  const float dx = x - width_ * 0.5f, dy = height_ * 0.5f - y;
  if (perspective()) {
    const float f = focalLength();
    origin = eye();
    direction = unit(forward() + right() * (dx / f) + up() * (dy / f));
  } else {
    origin = eye() + right() * (dx * orthoScale_) + up() * (dy * orthoScale_);
    direction = forward();
  }
}

float ViewportCamera::worldPerPixel(const Point3& world) const {
  if (!perspective()) return orthoScale_;
  // The floor at the near depth keeps the size positive for points beside or behind the eye.
  return std::max(toCamera(world).z, nearDepth()) / focalLength();
}

}  // namespace scene
