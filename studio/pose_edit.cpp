/*
 * Carries out one pose change that may take many steps, then reports it as a single change. The
 * constructor records name, pose and controller of the selected nodes; apply may run repeatedly,
 * and finish or revert ends the edit. The strongest key outcome of the steps decides the closing
 * sentence.
 */
#include "studio/pose_edit.h"

#include <algorithm>

#include "scene/files/one_line.h"

namespace studio {
namespace {

std::string whose(const std::vector<std::string>& names) {
  return names.size() == 1 ? scene::quote(names.front()) : std::to_string(names.size()) + " nodes";
}

}  // namespace

PoseEdit::PoseEdit(Session& session, bool autoKey)
    : session_(session), autoKey_(autoKey), time_(session.core().GetTime()) {
  // The pose is the base for each step, while the whole controller is kept for revert, which has
  // to take away added keys too.
  for (scene::Node* n : session.selection()) starts_.push_back({n->name(), poseAt(*n, time_), n->controller()});
}

void PoseEdit::apply(const std::function<PoseChange(scene::Node&, const LocalPose&)>& change) {
  for (const Start& s : starts_) {
    scene::Node* node = session_.scene().findNode(s.name);
    if (!node) continue;
    // The maximum matters over a drag: the first step may add a key, and the next finds it there
    // and answers KeyChanged, yet KeyAdded is what the user should hear.
    outcome_ = std::max(outcome_, applyPose(*node, time_, change(*node, s.pose), autoKey_));
    applied_ = true;
  }
  session_.redraw();
}

void PoseEdit::revert() {
  for (const Start& s : starts_)
    if (scene::Node* node = session_.scene().findNode(s.name)) node->setController(s.controller);
  applied_ = false;
  outcome_ = PoseOutcome::Rest;
  session_.redraw();
}

std::string PoseEdit::finish(const std::string& what) {
  if (!applied_) return "";
  // Cleared first, so a second finish without a new apply reports nothing.
  applied_ = false;
  session_.noteChange(what);
  std::vector<std::string> names;
  for (const Start& s : starts_) names.push_back(s.name);
  const std::string frame = std::to_string(time_ / TICKS_PER_FRAME);
  switch (outcome_) {
    case PoseOutcome::KeyAdded:
      return "Auto Key: keyed " + whose(names) + " at frame " + frame + ".";
    case PoseOutcome::KeyForced:
      return "Keyed " + whose(names) + " at frame " + frame +
             ": the animation would have undone the change at the next frame (Auto Key is off).";
    case PoseOutcome::KeyChanged:
      return "Changed the key of " + whose(names) + " at frame " + frame + ".";
    case PoseOutcome::Rest:
      break;
  }
  return "";
}

}  // namespace studio
