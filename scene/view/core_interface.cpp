/*
 * Keeps the scene's current time and passes changes on to the registered callbacks, hands redraws
 * to a hook, and answers the pick dialog from a queue of prepared picks. A time change stores the
 * time, then calls the callbacks, then redraws, so both of the later steps see the new time.
 * Rollups are left to the command panel, if one has been set.
 */
#include "scene/view/core_interface.h"

#include <algorithm>

#include "scene/view/command_panel.h"

namespace scene {

CoreInterface::CoreInterface(Scene& scene) : scene_(&scene) { SetCOREInterface(this); }

CoreInterface::~CoreInterface() {
  // Another interface may have been installed since; clearing the slot without this test would
  // uninstall that one.
  if (GetCOREInterface() == this) SetCOREInterface(nullptr);
}

bool CoreInterface::registered(TimeChangeCallback* tc) const {
  return std::find(callbacks_.begin(), callbacks_.end(), tc) != callbacks_.end();
}

void CoreInterface::SetTime(TimeValue t, bool redraw) {
  // The smallest time marks the empty interval, so an instant there reads as
  // "never valid" and nothing evaluated at it could be kept: the scene's time
  // stays one tick above it.
  t = std::max(t, TimeValue(TIME_NEGINFINITY + 1));
  time_ = t;
  // A callback may change the list; each one still registered is called once.
  const std::vector<TimeChangeCallback*> snapshot = callbacks_;
  for (TimeChangeCallback* tc : snapshot) {
    // The pointer is looked up before it is used, so a callback that an earlier one unregistered
    // and deleted is not touched. One registered during the loop is not in the snapshot and first
    // hears of the next change.
    if (registered(tc)) tc->TimeChanged(t);
  }
  if (redraw) RedrawViews(t);
}

INode* CoreInterface::FindNodeByName(const char* name) {
  return name ? scene_->findNode(name) : nullptr;
}

void CoreInterface::RedrawViews(TimeValue t) {
  ++redraws_;
  if (redrawHook_) redrawHook_(t);
}

void CoreInterface::RegisterTimeCallback(TimeChangeCallback* tc) {
  if (tc && !registered(tc)) callbacks_.push_back(tc);
}

void CoreInterface::UnregisterTimeCallback(TimeChangeCallback* tc) {
  callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), tc), callbacks_.end());
}

IParamMap* CoreInterface::CreateCPParamMap(ParamUIDesc* desc, int count, IParamBlock* pb,
                                          platform::ModuleInstance* module, int templateId, const char* title,
                                          DWORD flags) {
  return commandPanel_ ? commandPanel_->createParamMap(desc, count, pb, module, templateId, title) : nullptr;
}

bool CoreInterface::DoPickByNameDialog(PickByNameCallback* cb) {
  if (!cb) return false;
  PickDialog shown;
  shown.title = cb->Title();
  shown.buttonText = cb->ButtonText();
  const bool single = cb->SingleSelection();
  shown.singleSelection = single;
  const bool filtered = cb->UseFilter();
  std::vector<INode*> listed;
  for (Node* n : scene_->nodes()) {
    if (!filtered || cb->Filter(n)) listed.push_back(n);
  }
  // Without custom highlighting the dialog starts from the scene's selection.
  const bool custom = cb->CustomHighlight();
  for (INode* n : listed) {
    shown.listed.push_back(n->GetName());
    if (custom ? cb->Highlight(n) : n->Selected()) shown.highlighted.push_back(n->GetName());
  }
  // Recorded before the pick is read, so a cancelled dialog appears in the record too.
  pickDialogs_.push_back(std::move(shown));

  if (picks_.empty()) return false;
  const std::optional<std::vector<std::string>> pick = std::move(picks_.front());
  // The pick leaves the queue before ResultProc runs, so a dialog opened from there takes the next
  // one.
  picks_.pop_front();
  if (!pick) return false;

  INodeTab chosen;
  for (const std::string& name : *pick) {
    for (INode* n : listed) {
      // With two listed nodes called "Arm", the pick "Arm", "Arm" chooses both in list order, and
      // a third "Arm" adds nothing.
      if (n->GetName() != name || std::find(chosen.begin(), chosen.end(), n) != chosen.end()) continue;
      chosen.push_back(n);
      break;
    }
  }
  if (single && chosen.size() > 1) chosen.resize(1);
  if (cb->UseResultProc()) cb->ResultProc(chosen);
  // A confirmed dialog counts as done even when no name matched and the result is empty.
  return true;
}

}  // namespace scene
