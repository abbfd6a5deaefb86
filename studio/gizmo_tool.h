#pragma once
// The gizmo as a viewport tool: in the move, rotate and scale modes it shows
// the handles on the primary selected node and turns a drag from a handle
// into one pose edit of every selected node, each along or about its own
// axis of the handle's name, live, reported once as "Move", "Rotate" or
// "Scale" when the button comes up.
#include <functional>
#include <optional>
#include <string>

#include "studio/gizmo.h"
#include "studio/pose_edit.h"
#include "studio/session.h"
#include "studio/viewport_tool.h"

namespace studio {

class GizmoTool : public ViewportTool {
 public:
  explicit GizmoTool(Session& session) : session_(session) {}

  GizmoMode mode() const { return mode_; }
  void setMode(GizmoMode mode);
  bool autoKey() const { return autoKey_; }
  void setAutoKey(bool on) { autoKey_ = on; }
  bool dragging() const { return drag_.has_value(); }

  // After every step of a drag, and with the status bar's sentence when a drag ends.
  std::function<void()> posed;
  std::function<void(const std::string&)> finished;

  void draw(scene::Viewport& viewport, TimeValue t) override;
  bool press(scene::Viewport& viewport, IPoint2 m) override;
  void drag(scene::Viewport& viewport, IPoint2 m) override;
  void release(scene::Viewport& viewport, IPoint2 m) override;
  bool hover(scene::Viewport& viewport, IPoint2 m) override;
  void cancel() override;

 private:
  // The handles' place: on the primary selected node, when the mode has handles.
  std::optional<GizmoFrame> frame();

  Session& session_;
  GizmoMode mode_ = GizmoMode::Select;
  bool autoKey_ = false;
  int hover_ = -1;
  std::optional<PoseEdit> edit_;
  std::optional<GizmoDrag> drag_;
  IPoint2 pressAt_{0, 0};
};

}  // namespace studio
