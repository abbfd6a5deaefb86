#pragma once
// What every command runs in: the headless window system (message boxes on
// standard error as "caption: text", questions answered by --yes), the loaded
// plug-in modules and, once a scene is open, its interface object. Members go
// in reverse order: the scene before the modules that made its objects.
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "scene/graph/scene.h"
#include "scene/plugins/plugin_manager.h"
#include "scene/view/core_interface.h"

namespace cli {

// Exit codes.
constexpr int EXIT_OK = 0;
constexpr int EXIT_BAD_DATA = 1;
constexpr int EXIT_USAGE = 2;

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  platform::HeadlessWindowSystem& windows() { return windows_; }
  scene::PluginManager& plugins() { return plugins_; }
  // Loads the plug-in modules once; their problems go to standard error
  // unless quiet (the caller shows them itself).
  void loadPlugins(bool quiet = false);

  // Opens a scene file or a JSON description, by extension; false with the
  // error printed on standard error.
  bool openScene(const std::string& path);
  // Takes a scene built in memory.
  void adoptScene(std::unique_ptr<scene::Scene> s);
  scene::Scene& scene() { return *scene_; }
  scene::CoreInterface& core() { return *core_; }
  // Writes the scene as a scene file or a JSON description, by extension.
  bool saveScene(const std::string& path);

  // Questions of the plug-in are answered Yes when set.
  void answerYes(bool yes);

 private:
  platform::HeadlessWindowSystem windows_;
  scene::PluginManager plugins_;
  bool pluginsLoaded_ = false;
  std::unique_ptr<scene::Scene> scene_;
  std::unique_ptr<scene::CoreInterface> core_;
};

}  // namespace cli
