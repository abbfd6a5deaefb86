#pragma once
// The host's interface object over a scene: the current time and its
// callbacks, node lookup, viewport redraws and a pick-by-name dialog answered
// from a script. Constructing one installs it as the core interface;
// destroying it uninstalls it when it still is.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/interface.h"
#include "scene/graph/scene.h"

namespace scene {

class CommandPanel;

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
  // Lists every node but the root, in scene order, that passes the filter when
  // the filter is used; then answers with the next scripted pick, and cancels
  // when the script is empty.
  bool DoPickByNameDialog(PickByNameCallback* cb) override;
  platform::WindowObject* GetMainWindow() override { return mainWindow_; }
  // A rollup in the command panel; none without a panel.
  IParamMap* CreateCPParamMap(ParamUIDesc* desc, int count, IParamBlock* pb, platform::ModuleInstance* module,
                              int templateId, const char* title, DWORD flags) override;

  void setMainWindow(platform::WindowObject* w) { mainWindow_ = w; }
  // The panel that holds the rollups; a CommandPanel sets itself here.
  void setCommandPanel(CommandPanel* panel) { commandPanel_ = panel; }
  CommandPanel* commandPanel() const { return commandPanel_; }
  // The next dialog confirms with these nodes in this order, each the first
  // listed node of that name not chosen yet; names matching no such node are
  // left out, and a single-selection dialog keeps the first node only.
  void queuePick(std::vector<std::string> names) { picks_.push_back(std::move(names)); }
  // The next dialog is cancelled.
  void queuePickCancel() { picks_.push_back(std::nullopt); }
  struct PickDialog {
    std::string title;
    std::string buttonText;
    bool singleSelection;
    std::vector<std::string> listed;       // in list order
    std::vector<std::string> highlighted;  // the listed nodes that started out selected
  };
  const std::vector<PickDialog>& pickDialogs() const { return pickDialogs_; }

  Scene& scene() { return *scene_; }
  int redrawCount() const { return redraws_; }
  // Called with the time of every redraw (the viewports of an application).
  void setRedrawHook(std::function<void(TimeValue)> hook) { redrawHook_ = std::move(hook); }
  // Called when a command of a rollup is over, with the name of what the user
  // did; the object may or may not have changed the scene.
  void setEditHook(std::function<void(const std::string&)> hook) { editHook_ = std::move(hook); }
  void editFinished(const std::string& what) {
    if (editHook_) editHook_(what);
  }

 private:
  bool registered(TimeChangeCallback* tc) const;

  Scene* scene_;
  TimeValue time_ = 0;
  std::vector<TimeChangeCallback*> callbacks_;
  int redraws_ = 0;
  std::function<void(TimeValue)> redrawHook_;
  std::function<void(const std::string&)> editHook_;
  platform::WindowObject* mainWindow_ = nullptr;
  CommandPanel* commandPanel_ = nullptr;
  std::deque<std::optional<std::vector<std::string>>> picks_;
  std::vector<PickDialog> pickDialogs_;
};

}  // namespace scene
