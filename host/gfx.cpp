/*
 * Sorts a hit test's mouse points into the region that a graphics window tests against.
 */
#include "host/gfx.h"

#include <algorithm>
#include <cmath>

void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsilon, const IPoint2* p) {
  hr = HitRegion{};
  hr.crossing = crossing;
  hr.epsilon = epsilon;
  switch (type) {
    case HITTYPE_BOX:
      hr.type = RECT_RGN;
      // The corners may come in either order; sorting keeps left <= right and top <= bottom.
      hr.left = std::min(p[0].x, p[1].x);
      hr.right = std::max(p[0].x, p[1].x);
      hr.top = std::min(p[0].y, p[1].y);
      hr.bottom = std::max(p[0].y, p[1].y);
      break;
    case HITTYPE_CIRCLE: {
      hr.type = CIRCLE_RGN;
      hr.centre = p[0];
      double dx = p[1].x - p[0].x, dy = p[1].y - p[0].y;
      // An edge point 2 across and 3 down gives 3.6, rounded to 4.
      hr.radius = static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy)));
      break;
    }
    default:  // a point, and a solid hit at a point
      hr.type = POINT_RGN;
      hr.pt = p[0];
      break;
  }
}
