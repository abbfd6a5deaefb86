// The incremental camera steps of the zoom, pan and rotate drags, each from
// the anchor to the current point.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "deform/boneframe.h"
#include "editor/camera.h"
#include "editor/camera_rotation.h"
#include "editor/camera_views.h"
#include "editor/drawing.h"

namespace {

// A drag across the full window width turns by two full turns.
constexpr float kMinusFourPi = static_cast<float>(-4.0 * std::numbers::pi);
// The twist's cosine stops short of +-1, so every twist step turns by at least arccos 0.999.
constexpr float kTwistCosineLimit = 0.999f;

// Swings the eye and both axes about a pivot on the line of sight, at the depth of the scene
// centre, so the eye keeps its distance from the pivot.
void orbit(InfluenceEditor& ed, EditorView& v) {
  const float depth = DotProd(v.forward, ed.sceneCentre) - DotProd(v.forward, v.eye);
  const Point3 pivot = v.eye + v.forward * depth;
  const int dx = ed.pointX - ed.anchorX, dy = ed.pointY - ed.anchorY;
  int delta = dx;
  Point3 axis = v.up;
  // Only the larger movement counts, so a step turns about one axis; a tie goes to the vertical
  // movement.
  if (std::abs(dy) >= std::abs(dx)) {
    delta = dy;
    axis = v.right;
  }
  // Both directions are measured against the view width: 200 pixels in a view 800 wide give -pi,
  // half a turn.
  const float angle = static_cast<float>(delta) / static_cast<float>(ed.viewWidth) * kMinusFourPi;
  const AxisRotation r = rotationAbout(axis, angle);
  const Point3 eye = rotate(r, v.eye - pivot) + pivot;
  // Passing 2 / scale back as the world width keeps the zoom unchanged.
  setView(v, ed.viewWidth, ed.viewHeight, eye, normaliseOrZero(rotate(r, v.forward)), normaliseOrZero(rotate(r, v.up)),
          2.0f / v.scale, 1.0f);
}

void twist(InfluenceEditor& ed, EditorView& v) {
  const Point3 a = normaliseOrZero(Point3(float(ed.anchorX - ed.rotateCenterX), float(ed.anchorY - ed.rotateCenterY), 0));
  const Point3 b = normaliseOrZero(Point3(float(ed.pointX - ed.rotateCenterX), float(ed.pointY - ed.rotateCenterY), 0));
  const float k = std::clamp(DotProd(a, b), -kTwistCosineLimit, kTwistCosineLimit);
  float angle = std::acos(k);
  // acos gives no direction, so the cross product supplies it: a positive value is a clockwise
  // drag on screen, where y grows downwards.
  if (a.x * b.y - a.y * b.x > 0) angle = -angle;
  const Point3 up = normaliseOrZero(rotate(rotationAbout(v.forward, angle), v.up));
  setView(v, ed.viewWidth, ed.viewHeight, v.eye, v.forward, up, 2.0f / v.scale, 1.0f);
}

}  // namespace

void zoomStep() {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.boneBoxes) return;
  const int dx = ed.pointX - ed.anchorX, dy = ed.anchorY - ed.pointY;
  int delta = std::abs(dy) > std::abs(dx) ? dy : dx;
  const int half = ed.viewWidth / 2;
  // The limit keeps the zoom factor of one step below 4 either way; it needs a view at least two
  // pixels wide.
  delta = std::clamp(delta, 1 - half, half - 1);
  const float step = 6.0f * static_cast<float>(delta) / static_cast<float>(ed.viewWidth);
  // Opposite drags cancel out: in a view 800 wide, +100 pixels multiply the scale by 1.75 and -100
  // divide it by 1.75.
  const float f = delta > 0 ? 1.0f + step : 1.0f / (1.0f - step);
  activeView().scale *= f;
  redraw(true);
}

void panStep() {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.boneBoxes) return;
  EditorView& v = activeView();
  const float w = 2.0f / v.scale;
  const float height = static_cast<float>(ed.viewHeight);
  // The eye moves against the drag so that the drawing goes with the cursor; the y difference is
  // reversed because screen y grows downwards.
  v.eye = v.eye + v.right * (static_cast<float>(ed.anchorX - ed.pointX) / height * w);
  v.eye = v.eye + v.up * (static_cast<float>(ed.pointY - ed.anchorY) / height * w);
}

void rotateStep() {
  InfluenceEditor& ed = influenceEditor();
  if (!ed.boneBoxes) return;
  // Squared distances in 64 bits avoid both a root and an overflow. A point exactly on the circle
  // orbits.
  const int64_t px = ed.pointX - ed.rotateCenterX, py = ed.pointY - ed.rotateCenterY;
  const int64_t r = ed.rotateRadius;
  if (px * px + py * py > r * r)
    twist(ed, activeView());
  else
    orbit(ed, activeView());
}
