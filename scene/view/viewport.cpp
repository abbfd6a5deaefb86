/*
 * Joins a camera, its pixel surface and the window that draws there, and turns mouse pixels into
 * points on a plane through the world origin. A resize has to reach all three.
 */
#include "scene/view/viewport.h"

#include <cmath>

namespace scene {

Viewport::Viewport(int width, int height, ViewType type)
    : camera_(type, width, height), surface_(width, height), window_(camera_, surface_) {}

void Viewport::resize(int width, int height) {
  surface_ = platform::Surface(width, height);
  camera_.setWindowSize(width, height);
  window_.setSurface(surface_);
}

Point3 Viewport::constructionPlaneNormal() const {
  switch (camera_.type()) {
    case ViewType::Front: return {0, 1, 0};
    case ViewType::Left: return {1, 0, 0};
    case ViewType::Top:
    case ViewType::User: break;
  }
  return {0, 0, 1};
}

Point3 Viewport::GetPointOnCP(const IPoint2& ps) {
  Point3 origin, direction;
  camera_.ray(ps.x + 0.5f, ps.y + 0.5f, origin, direction);
  const Point3 n = constructionPlaneNormal();
  const double along = DotProd(direction, n);
  if (std::fabs(along) > 1e-6) {
    const double t = -double(DotProd(origin, n)) / along;
    // An orthographic ray starts at an arbitrary depth, so a plane behind its origin still counts;
    // in perspective a negative t would lie behind the eye.
    if (!camera_.perspective() || t > 0.0) {
      const Point3 hit = origin + direction * static_cast<float>(t);
      // The plane through the origin holds the point exactly along its normal.
      return hit - n * DotProd(hit, n);
    }
  }
  const float depth = camera_.toCamera(camera_.target()).z;
  // Dividing by the ray's share of forward turns the depth into a length along the slanted ray.
  return origin + direction * (depth / DotProd(direction, camera_.forward()));
}

}  // namespace scene
