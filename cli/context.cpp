/*
 * Sets up the surroundings of a command and moves scenes in and out of them. Opening loads the
 * plug-ins first, because both readers take them, and replaces the current scene only after a
 * successful read, so a failed open leaves the old one in place.
 */
#include "cli/context.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "scene/scene_json.h"
#include "scene/scenefile.h"

namespace cli {

Context::Context() {
  windows_.setEcho(true);
  platform::installWindowSystem(&windows_);
}

Context::~Context() {
  // The interface object is built on the scene, so it goes first; both go while the window system
  // is still installed and the plug-ins, destroyed after this body, still exist.
  core_.reset();
  scene_.reset();
  platform::installWindowSystem(nullptr);
}

void Context::loadPlugins(bool quiet) {
  if (pluginsLoaded_) return;
  // Set before loading, so later calls do nothing, even when the first was quiet and printed no
  // reports.
  pluginsLoaded_ = true;
  plugins_.loadAll();
  if (!quiet) plugins_.printReports(std::cerr);
}

void Context::adoptScene(std::unique_ptr<scene::Scene> s) {
  core_.reset();
  scene_ = std::move(s);
  core_ = std::make_unique<scene::CoreInterface>(*scene_);
}

bool Context::openScene(const std::string& path) {
  loadPlugins();
  scene::SceneLoad load = isJsonPath(path) ? scene::readSceneJson(path, plugins_) : scene::loadScene(path, plugins_);
  if (!load.scene) {
    std::cerr << load.error << "\n";
    return false;
  }
  adoptScene(std::move(load.scene));
  return true;
}

bool Context::saveScene(const std::string& path) {
  const std::string error = isJsonPath(path) ? scene::writeSceneJson(*scene_, path) : scene::saveScene(*scene_, path);
  if (error.empty()) return true;
  std::cerr << error << "\n";
  return false;
}

void Context::answerYes(bool yes) {
  windows_.setDefaultQuestionAnswer(yes ? platform::ANSWER_YES : platform::ANSWER_NO);
}

bool isJsonPath(const std::string& path) {
  // Without this check, size() - 5 would wrap around for shorter paths.
  if (path.size() < 5) return false;
  std::string ext = path.substr(path.size() - 5);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".json";
}

}  // namespace cli
