#pragma once
// The host's interface object over a scene: the current time and its
// callbacks, node lookup, and viewport redraws. Constructing one installs it as
// the core interface; destroying it uninstalls it when it still is.
#include <functional>
#include <utility>
#include <vector>

#include "host/interface.h"
#include "scene/scene.h"

namespace scene {

class CoreInterface : public Interface {
 public:
  explicit CoreInterface(Scene& scene);
  CoreInterface(const CoreInterface&) = delete;
  CoreInterface& operator=(const CoreInterface&) = delete;
  ~CoreInterface() override;

  TimeValue GetTime() override { return time_; }
  // Tells every registered callback, then redraws when asked to.
  void SetTime(TimeValue t, bool redraw = true) override;
  INode* GetRootNode() override { return scene_->root(); }
  INode* FindNodeByName(const char* name) override;
  void RedrawViews(TimeValue t) override;
  // Registering a callback twice keeps one registration. Callbacks may
  // unregister themselves, or others, while they are being called.
  void RegisterTimeCallback(TimeChangeCallback* tc) override;
  void UnregisterTimeCallback(TimeChangeCallback* tc) override;

  Scene& scene() { return *scene_; }
  int redrawCount() const { return redraws_; }
  // Called with the time of every redraw (the viewports of an application).
  void setRedrawHook(std::function<void(TimeValue)> hook) { redrawHook_ = std::move(hook); }

 private:
  bool registered(TimeChangeCallback* tc) const;

  Scene* scene_;
  TimeValue time_ = 0;
  std::vector<TimeChangeCallback*> callbacks_;
  int redraws_ = 0;
  std::function<void(TimeValue)> redrawHook_;
};

}  // namespace scene
