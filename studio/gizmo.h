#pragma once
// The transform gizmo's geometry: its handles for move (arrows), rotate
// (rings) and scale (lines ending in boxes) along the three axes of a node,
// drawn through the viewport's graphics window at a constant size on
// screen, the handle under the mouse, and what a drag from a handle amounts
// to. The axes are the node's own (its world transformation's rows).
#include "host/gfx.h"
#include "scene/graph/node.h"
#include "scene/view/viewport.h"

namespace studio {

enum class GizmoMode { Select, Move, Rotate, Scale };

// Handle colours: X red, Y green, Z blue; the handle under the mouse or dragged.
constexpr Point3 AXIS_COLOURS[3] = {{0.9f, 0.2f, 0.2f}, {0.3f, 0.85f, 0.3f}, {0.3f, 0.45f, 1.0f}};
constexpr Point3 ACTIVE_HANDLE_COLOUR{1.0f, 0.9f, 0.2f};
// The handles' length (and the rings' radius) on screen, and how near the
// mouse must come to one, in pixels.
constexpr float GIZMO_PIXELS = 70.0f;
constexpr float HANDLE_PICK_PIXELS = 6.0f;

struct GizmoFrame {
  Point3 pivot;
  Point3 axes[3];  // unit, in world space
};
GizmoFrame gizmoFrame(scene::Node& node, TimeValue t);

// Draws the mode's handles; active is the axis shown highlighted, or -1.
void drawGizmo(scene::Viewport& viewport, const GizmoFrame& frame, GizmoMode mode, int active);
// The axis whose handle lies nearest the window point within
// HANDLE_PICK_PIXELS; -1 for none (and always in the select mode).
int gizmoHandleAt(const scene::Viewport& viewport, const GizmoFrame& frame, GizmoMode mode, IPoint2 m);

// A drag from one handle. amount gives, for the mouse at m: world units
// along the axis (move), radians about it (rotate) or the factor along it
// (scale, at least MIN_SCALE_FACTOR). A handle seen end-on gives no motion.
class GizmoDrag {
 public:
  static constexpr float MIN_SCALE_FACTOR = 0.01f;
  GizmoDrag(const scene::Viewport& viewport, const GizmoFrame& frame, GizmoMode mode, int axis, IPoint2 press);
  GizmoMode mode() const { return mode_; }
  int axis() const { return axis_; }
  float amount(IPoint2 m) const;

 private:
  void setDirection(float dx, float dy);

  GizmoMode mode_;
  int axis_;
  float pressX_, pressY_;
  // On screen, per unit of the amount at the press: the handle's direction
  // (per world unit, or per handle length for scale) or the ring's tangent
  // (per radian); zero when seen end-on.
  float dx_ = 0, dy_ = 0;
};

}  // namespace studio
