#pragma once
// The camera of a scene viewport: three orthographic views along the world
// axes (front, top, left) and a perspective user view that orbits a target,
// with pan, zoom and zoom extents, and the projection of world points into
// the window.
//
// Window coordinates are continuous, x to the right and y down: pixel (i, j)
// is the square [i, i + 1) x [j, j + 1), and the view's target projects to the
// middle of the window. The world is Z up.
#include "host/box3.h"
#include "host/point3.h"

namespace scene {

enum class ViewType {
  Front,  // looking along +Y, X to the right, Z up
  Top,    // looking down -Z, X to the right, Y up
  Left,   // looking along +X, -Y to the right, Z up
  User,   // perspective, orbiting the target
};

class ViewportCamera {
 public:
  ViewportCamera(ViewType type, int width, int height);

  ViewType type() const { return type_; }
  void setType(ViewType type) {
    type_ = type;
    refresh();
  }
  bool perspective() const { return type_ == ViewType::User; }

  int width() const { return width_; }
  int height() const { return height_; }
  // A size below 1 counts as 1.
  void setWindowSize(int width, int height);

  const Point3& target() const { return target_; }
  void setTarget(const Point3& p) {
    target_ = p;
    refresh();
  }
  // Orthographic views: world units per pixel (positive).
  float orthoScale() const { return orthoScale_; }
  void setOrthoScale(float s);
  // User view: the eye sits at this distance from the target, turned by yaw
  // about world Z (0 is on +X) and raised by pitch above the XY plane.
  float distance() const { return distance_; }
  void setDistance(float d);
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  // Vertical field of view of the user view, in radians.
  float fieldOfView() const { return fov_; }

  // Turns the user view about the target; the pitch stops short of straight
  // up and down so the view keeps an up direction. Orthographic views keep
  // their axes.
  void orbit(float dYaw, float dPitch);
  // Moves the view so that what lies at the target's depth follows the mouse
  // by (dx, dy) window pixels.
  void pan(float dx, float dy);
  // factor > 1 brings the scene nearer (magnifies), < 1 takes it away.
  void zoom(float factor);
  // Centres the view on the box and sizes it so the whole box shows with a
  // margin. An empty box changes nothing.
  void zoomExtents(const Box3& box);

  // The camera's unit axes in world space: to the right of the window, up it,
  // and into the scene.
  Point3 right() const { return right_; }
  Point3 up() const { return up_; }
  Point3 forward() const { return forward_; }
  // User view: the eye. Orthographic views: a point on the target's line of
  // sight, used as the origin of depths.
  Point3 eye() const { return eye_; }

  // A world point in camera space: x right, y up, z the depth from the eye.
  Point3 toCamera(const Point3& world) const;
  // Nearer than this depth the user view does not project points.
  float nearDepth() const;
  // The window point (x, y) and depth (z) of a camera-space point; false
  // when the user view sees it behind the near depth. Orthographic views see
  // every point.
  bool cameraToWindow(const Point3& c, Point3& window) const;
  bool project(const Point3& world, Point3& window) const { return cameraToWindow(toCamera(world), window); }
  // The ray through a window point: its origin (on the eye's plane for
  // orthographic views) and unit direction.
  void ray(float x, float y, Point3& origin, Point3& direction) const;
  // World units per pixel at a world point: constant in orthographic views,
  // proportional to the point's depth in the user view.
  float worldPerPixel(const Point3& world) const;
  // User view: pixels per world unit at depth 1.
  float focalLength() const { return focal_; }

 private:
  // The axes, the eye and the focal length follow from the settings; a
  // drawing projects every vertex, so they are worked out when a setting
  // changes rather than at each point.
  void refresh();

  ViewType type_;
  int width_ = 1, height_ = 1;
  Point3 target_{0, 0, 0};
  float orthoScale_ = 0.1f;
  float distance_ = 100.0f;
  float yaw_ = -0.7853982f;   // eye over the +X, -Y quarter
  float pitch_ = 0.5235988f;  // 30 degrees above the ground
  float fov_ = 0.7853982f;    // 45 degrees
  Point3 right_, up_, forward_, eye_;
  float focal_ = 1.0f;
};

}  // namespace scene
