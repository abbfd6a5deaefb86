/*
 * Keeps the one window system, plug-in set and open scene that a command works on. Opening a scene
 * loads the plug-ins first, then passes the result to adoptScene, which pairs it with a new core
 * interface.
 */
#include "cli/context.h"

#include <iostream>

#include "common/scene_io.h"

namespace cli {

Context::Context() {
  windows_.setEcho(true);
  platform::installWindowSystem(&windows_);
}

Context::~Context() {
  core_.reset();
  scene_.reset();
  platform::installWindowSystem(nullptr);
}

void Context::loadPlugins(bool quiet) {
  // Later calls return here, so the first call's quiet decides whether reports are printed.
  if (pluginsLoaded_) return;
  pluginsLoaded_ = true;
  plugins_.loadAll();
  if (!quiet) plugins_.printReports(std::cerr);
}

void Context::adoptScene(std::unique_ptr<scene::Scene> s) {
  // The core interface refers to the old scene, so it goes before that scene is replaced.
  core_.reset();
  scene_ = std::move(s);
  core_ = std::make_unique<scene::CoreInterface>(*scene_);
}

bool Context::openScene(const std::string& path) {
  loadPlugins();
  scene::SceneLoad load = common::readScene(path, plugins_);
  if (!load) {
    std::cerr << load.error() << "\n";
    return false;
  }
  adoptScene(std::move(*load));
  return true;
}

bool Context::saveScene(const std::string& path) {
  const scene::Status saved = common::writeScene(*scene_, path);
  if (saved) return true;
  std::cerr << saved.error() << "\n";
  return false;
}

void Context::answerYes(bool yes) {
  windows_.setDefaultQuestionAnswer(yes ? platform::ANSWER_YES : platform::ANSWER_NO);
}

}  // namespace cli
