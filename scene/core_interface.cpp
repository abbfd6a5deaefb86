/*
 * Keeps the current time and passes each change to the registered callbacks, then to the redraw
 * hook if asked. Callbacks are held as plain pointers and not owned, so each must unregister
 * before it is destroyed.
 */
#include "scene/core_interface.h"

#include <algorithm>

namespace scene {

CoreInterface::CoreInterface(Scene& scene) : scene_(&scene) { SetCOREInterface(this); }

CoreInterface::~CoreInterface() {
  // Another object may have been installed since, and that one must stay.
  if (GetCOREInterface() == this) SetCOREInterface(nullptr);
}

bool CoreInterface::registered(TimeChangeCallback* tc) const {
  return std::find(callbacks_.begin(), callbacks_.end(), tc) != callbacks_.end();
}

void CoreInterface::SetTime(TimeValue t, bool redraw) {
  // Set before the calls, so a callback that asks GetTime gets the new time.
  time_ = t;
  // A callback may change the list; each one still registered is called once.
  const std::vector<TimeChangeCallback*> snapshot = callbacks_;
  for (TimeChangeCallback* tc : snapshot) {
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

}  // namespace scene
