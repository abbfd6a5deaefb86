/*
 * Builds the transform handles as world-space line pairs, which both drawing and picking use, so
 * the handle seen is the one grabbed. Their length is worked out from the camera's scale at the
 * pivot. A drag measures once, at the press, how far the handle moves on screen per unit of the
 * amount. Later mouse positions are projected onto that fixed direction, so the amount counts from
 * the press and not from the previous position.
 */
#include "studio/gizmo.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace studio {
namespace {

constexpr int RING_SEGMENTS = 48;
// The arrowheads' and boxes' size, as a part of the handle's length.
constexpr float TIP = 0.12f;
// A handle (or a ring's tangent, per radian) shorter than this on screen is seen end-on.
constexpr float END_ON_PIXELS = 2.0f;

float handleLength(const scene::Viewport& viewport, const Point3& pivot) {
  // At 0.5 world units per pixel the 70 pixels become 35 units.
  return GIZMO_PIXELS * viewport.camera().worldPerPixel(pivot);
}

Point3 ringPoint(const GizmoFrame& f, int axis, float length, float angle) {
  // The next two axes, wrapping round, span the ring's plane: for axis 1 they are 2 and 0. Angle 0
  // lies on the first, and growing angles turn towards the second.
  const Point3& u = f.axes[(axis + 1) % 3];
  const Point3& v = f.axes[(axis + 2) % 3];
  return f.pivot + (u * std::cos(angle) + v * std::sin(angle)) * length;
}

// The lines of one handle, as pairs of world points.
std::vector<Point3> handleLines(const GizmoFrame& f, GizmoMode mode, int axis, float length) {
  std::vector<Point3> lines;
  const Point3 a = f.axes[axis];
  const Point3 u = f.axes[(axis + 1) % 3] * (length * TIP);
  const Point3 v = f.axes[(axis + 2) % 3] * (length * TIP);
  const Point3 end = f.pivot + a * length;
  switch (mode) {
    case GizmoMode::Select:
      break;
    case GizmoMode::Move: {
      lines = {f.pivot, end};
      // With length 100 the four barbs start 24 back from the tip and spread 12 to each side.
      const Point3 back = end - a * (length * TIP * 2);
      for (const Point3& side : {u, -u, v, -v}) lines.insert(lines.end(), {end, back + side});
      break;
    }
    case GizmoMode::Scale: {
      // With length 100 the line stops at 88, where four lines form a square across the axis,
      // reaching 12 each way along the other two.
      const Point3 box = end - a * (length * TIP);
      lines = {f.pivot, box};
      const Point3 corners[4] = {box + u + v, box - u + v, box - u - v, box + u - v};
      for (int i = 0; i < 4; ++i) lines.insert(lines.end(), {corners[i], corners[(i + 1) % 4]});
      break;
    }
    case GizmoMode::Rotate:
      for (int i = 0; i < RING_SEGMENTS; ++i) {
        const float step = 2 * std::numbers::pi_v<float> / RING_SEGMENTS;
        lines.insert(lines.end(), {ringPoint(f, axis, length, i * step), ringPoint(f, axis, length, (i + 1) * step)});
      }
      break;
  }
  return lines;
}

// Distance in pixels from (x, y) to the segment between two window points.
float segmentDistance(float x, float y, const Point3& a, const Point3& b) {
  const float ex = b.x - a.x, ey = b.y - a.y;
  const float len2 = ex * ex + ey * ey;
  // A segment of no length gives 0, which measures to its first point. Clamping keeps the nearest
  // point on the segment: from (13, 4) to the segment (0, 0) to (10, 0), u is 1.3, becomes 1, and
  // the distance is 5.
  float u = len2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0.0f;
  u = std::fmax(0.0f, std::fmin(1.0f, u));
  return std::hypot(x - (a.x + u * ex), y - (a.y + u * ey));
}

// The middle of the pixel, as the window projects to.
float mid(int c) { return c + 0.5f; }

}  // namespace

GizmoFrame gizmoFrame(scene::Node& node, TimeValue t) {
  const Matrix3 tm = node.GetNodeTM(t);
  GizmoFrame f{tm.GetTrans(), {}};
  const Point3 world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    const Point3 row = tm.GetRow(i);
    const float len = row.Length();
    // Dividing by the length takes the node's scale out of the axes. A row scaled to zero has no
    // direction, so the world axis stands in and the axis stays a unit vector.
    f.axes[i] = len > 0 ? row * (1.0f / len) : world[i];
  }
  return f;
}

void drawGizmo(scene::Viewport& viewport, const GizmoFrame& frame, GizmoMode mode, int active) {
  GraphicsWindow& gw = viewport.window();
  // The handle points are already in world space, so a transform left from earlier drawing would
  // move them a second time.
  gw.setTransform(Matrix3(true));
  gw.setRndLimits(GW_WIREFRAME);
  const float length = handleLength(viewport, frame.pivot);
  for (int axis = 0; axis < 3; ++axis) {
    const Point3 c = axis == active ? ACTIVE_HANDLE_COLOUR : AXIS_COLOURS[axis];
    gw.setColor(LINE_COLOR, c.x, c.y, c.z);
    const std::vector<Point3> lines = handleLines(frame, mode, axis, length);
    for (size_t i = 0; i + 1 < lines.size(); i += 2) gw.polyline(2, &lines[i], false);
  }
}

int gizmoHandleAt(const scene::Viewport& viewport, const GizmoFrame& frame, GizmoMode mode, IPoint2 m) {
  const scene::ViewportCamera& camera = viewport.camera();
  const float length = handleLength(viewport, frame.pivot);
  int best = -1;
  float nearest = HANDLE_PICK_PIXELS;
  for (int axis = 0; axis < 3; ++axis) {
    const std::vector<Point3> lines = handleLines(frame, mode, axis, length);
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
      Point3 a, b;
      // A line with an end that does not project is left out of the picking.
      if (!camera.project(lines[i], a) || !camera.project(lines[i + 1], b)) continue;
      const float d = segmentDistance(mid(m.x), mid(m.y), a, b);
      // Starting from the pick radius lets a distance of exactly 6 count. On a tie the later axis
      // wins.
      if (d <= nearest) {
        nearest = d;
        best = axis;
      }
    }
  }
  return best;
}

GizmoDrag::GizmoDrag(const scene::Viewport& viewport, const GizmoFrame& frame, GizmoMode mode, int axis, IPoint2 press)
    : mode_(mode), axis_(axis), pressX_(mid(press.x)), pressY_(mid(press.y)) {
  const scene::ViewportCamera& camera = viewport.camera();
  const float length = handleLength(viewport, frame.pivot);
  Point3 a, b;
  if (mode == GizmoMode::Rotate) {
    // The ring's point nearest the press, and its way round as seen on screen.
    float best = std::numeric_limits<float>::max(), at = 0;
    // Four samples per drawn segment, 192 in all, place the press to within about a degree along
    // the ring.
    for (int i = 0; i < RING_SEGMENTS * 4; ++i) {
      const float angle = i * 2 * std::numbers::pi_v<float> / (RING_SEGMENTS * 4);
      Point3 w;
      if (!camera.project(ringPoint(frame, axis, length, angle), w)) continue;
      const float d = std::hypot(w.x - pressX_, w.y - pressY_);
      if (d < best) best = d, at = angle;
    }
    constexpr float h = 0.01f;
    if (!camera.project(ringPoint(frame, axis, length, at - h), a) ||
        !camera.project(ringPoint(frame, axis, length, at + h), b))
      return;
    // The difference across 0.02 radians gives pixels per radian: ends 1.4 pixels apart make 70.
    setDirection((b.x - a.x) / (2 * h), (b.y - a.y) / (2 * h));
    return;
  }
  if (!camera.project(frame.pivot, a) || !camera.project(frame.pivot + frame.axes[axis] * length, b)) return;
  // Scale goes by parts of the handle's length, move by world units.
  const float per = mode == GizmoMode::Scale ? 1.0f : length;
  // The end-on test uses the whole handle's pixels, before the division. A move handle 70 pixels
  // and 35 units long gives 2 pixels per unit.
  if (std::hypot(b.x - a.x, b.y - a.y) >= END_ON_PIXELS) setDirection((b.x - a.x) / per, (b.y - a.y) / per);
}

void GizmoDrag::setDirection(float dx, float dy) {
  // Only the ring's tangent is tested here. A move direction is per world unit and may rightly be
  // small when zoomed out. Returning leaves the direction at zero, which amount reads as no
  // motion.
  if (mode_ == GizmoMode::Rotate && std::hypot(dx, dy) < END_ON_PIXELS) return;
  dx_ = dx;
  dy_ = dy;
}

float GizmoDrag::amount(IPoint2 m) const {
  const float per2 = dx_ * dx_ + dy_ * dy_;
  // The mouse's way along the handle, in units of the amount.
  const float along = per2 > 0 ? ((mid(m.x) - pressX_) * dx_ + (mid(m.y) - pressY_) * dy_) / per2 : 0.0f;
  if (mode_ != GizmoMode::Scale) return along;
  // With 70 pixels per handle length, 35 pixels outwards give a factor of 1.5. Dragging back past
  // the pivot stops at the minimum, so the factor never reaches zero or mirrors the node.
  return std::fmax(MIN_SCALE_FACTOR, 1.0f + along);
}

}  // namespace studio
