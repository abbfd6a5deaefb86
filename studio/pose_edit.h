#pragma once
// One change of pose to the selected nodes, from a gizmo drag or a typed
// value: the nodes are held by name and found again for every step, so a
// scene replaced meanwhile leaves nothing dangling, and every step starts
// from the poses the nodes had when the edit began.
#include <functional>
#include <string>
#include <vector>

#include "studio/node_keys.h"
#include "studio/session.h"

namespace studio {

class PoseEdit {
 public:
  // The selection's nodes at the interface's time.
  PoseEdit(Session& session, bool autoKey);

  bool empty() const { return starts_.empty(); }
  TimeValue time() const { return time_; }

  // Sets every node still in the scene to change(the node, its pose at the
  // start) and redraws.
  void apply(const std::function<PoseChange(scene::Node& node, const LocalPose& start)>& change);
  // Puts every node's controller back as it was at the start; nothing is reported.
  void revert();
  // Reports the change as what (once, and only when some step was applied)
  // and gives the sentence for the status bar: what happened to keys, or
  // nothing when the nodes only took a new pose.
  std::string finish(const std::string& what);

 private:
  struct Start {
    std::string name;
    LocalPose pose;
    scene::Controller controller;
  };
  Session& session_;
  bool autoKey_;
  TimeValue time_;
  std::vector<Start> starts_;
  bool applied_ = false;
  PoseOutcome outcome_ = PoseOutcome::Rest;
};

}  // namespace studio
