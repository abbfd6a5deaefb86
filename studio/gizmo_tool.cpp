/*
 * Turns mouse input on the handles into pose edits. press hit-tests the handles and opens a
 * PoseEdit and a GizmoDrag together; drag turns the mouse position into one amount and has dragged
 * work out a new pose from each start pose; release finishes the edit under the mode's name, while
 * cancel reverts it. edit_ and drag_ are set and cleared as a pair, so a test of drag_ guards the
 * use of both.
 */
#include "studio/gizmo_tool.h"

namespace studio {
namespace {

const char* changeName(GizmoMode mode) {
  switch (mode) {
    case GizmoMode::Move:
      return "Move";
    case GizmoMode::Rotate:
      return "Rotate";
    case GizmoMode::Scale:
      return "Scale";
    case GizmoMode::Select:
      break;
  }
  return "Select";
}

// The node's pose after the drag's amount along or about its own axis.
PoseChange dragged(scene::Node& node, const LocalPose& start, GizmoMode mode, int axis, float amount, TimeValue t) {
  PoseChange change;
  const Point3 own = start.rotation.ToMatrix().GetRow(axis);  // the axis in the parent's space
  switch (mode) {
    case GizmoMode::Move: {
      // amount is in world units: the parent's scale along the axis divides it.
      const Matrix3 parent = node.parent() ? node.parent()->GetNodeTM(t) : Matrix3(true);
      const float stretch = VectorTransform(parent, own).Length();
      // Under a parent that doubles lengths along this axis, an amount of 10 gives 10 / 2 = 5
      // local units. With a stretch of 0 the position stays unset, which avoids a division by
      // zero.
      if (stretch > 0) change.position = start.position + own * (amount / stretch);
      break;
    }
    case GizmoMode::Rotate: {
      Point3 about(0, 0, 0);
      about[axis] = 1;
      change.rotation = start.rotation * QFromAngAxis(amount, about);
      break;
    }
    case GizmoMode::Scale: {
      Point3 s = start.scale;
      s[axis] *= amount;
      change.scale = s;
      break;
    }
    case GizmoMode::Select:
      break;
  }
  return change;
}

}  // namespace

void GizmoTool::setMode(GizmoMode mode) {
  // Reverts a drag in progress while mode_ is still the one it began in.
  cancel();
  mode_ = mode;
  hover_ = -1;
}

std::optional<GizmoFrame> GizmoTool::frame() {
  scene::Node* node = session_.selected();
  if (mode_ == GizmoMode::Select || !node) return std::nullopt;
  return gizmoFrame(*node, session_.core().GetTime());
}

void GizmoTool::draw(scene::Viewport& viewport, TimeValue) {
  if (const std::optional<GizmoFrame> f = frame()) drawGizmo(viewport, *f, mode_, drag_ ? drag_->axis() : hover_);
}

bool GizmoTool::press(scene::Viewport& viewport, IPoint2 m) {
  const std::optional<GizmoFrame> f = frame();
  if (!f) return false;
  const int axis = gizmoHandleAt(viewport, *f, mode_, m);
  if (axis < 0) return false;
  edit_.emplace(session_, autoKey_);
  drag_.emplace(viewport, *f, mode_, axis, m);
  pressAt_ = m;
  return true;
}

void GizmoTool::drag(scene::Viewport&, IPoint2 m) {
  if (!drag_) return;
  const float amount = drag_->amount(m);
  const TimeValue t = edit_->time();
  edit_->apply([&](scene::Node& node, const LocalPose& start) {
    return dragged(node, start, drag_->mode(), drag_->axis(), amount, t);
  });
  if (posed) posed();
}

void GizmoTool::release(scene::Viewport& viewport, IPoint2 m) {
  if (!drag_) return;
  // A click on a handle changes nothing.
  if (m.x != pressAt_.x || m.y != pressAt_.y) drag(viewport, m);
  // Needs edit_ and drag_ still set; both are cleared before finished runs, so that callback sees
  // dragging() as false.
  const std::string said = edit_->finish(changeName(drag_->mode()));
  drag_.reset();
  edit_.reset();
  if (finished) finished(said);
}

bool GizmoTool::hover(scene::Viewport& viewport, IPoint2 m) {
  const std::optional<GizmoFrame> f = frame();
  // Without a frame the axis is -1, which also clears an earlier hover.
  const int axis = f ? gizmoHandleAt(viewport, *f, mode_, m) : -1;
  if (axis == hover_) return false;
  hover_ = axis;
  return true;
}

void GizmoTool::cancel() {
  if (!drag_) return;
  edit_->revert();
  drag_.reset();
  edit_.reset();
  if (posed) posed();
}

}  // namespace studio
