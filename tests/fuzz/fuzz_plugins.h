#pragma once
// Set-up shared by the targets that read scenes: one thread, so a finding
// does not depend on timing, a headless window system installed, as a host
// installs its backend, and the plug-in module loaded once for the run.
#include <tbb/global_control.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/headless/headless.h"
#include "scene/plugins/plugin_manager.h"

namespace fuzz {

// The loaded modules; aborts when the module does not load, since every
// input would then only test the refusal of unknown classes.
inline const scene::PluginManager& loadPluginsOnOneThread() {
  static tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  static platform::HeadlessWindowSystem windows;
  platform::installWindowSystem(&windows);
  static scene::PluginManager manager;
  manager.loadFolder(scene::PluginManager::defaultFolder());
  if (!manager.reports().empty() || manager.modules().empty()) {
    std::fprintf(stderr, "the plug-in module in %s does not load\n", scene::PluginManager::defaultFolder().c_str());
    manager.printReports(std::cerr);
    std::abort();
  }
  return manager;
}

}  // namespace fuzz
