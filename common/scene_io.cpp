/*
 * Sends each read or write to the JSON or the scene file code by the path's last five characters
 * alone, so both directions choose the same format for a path; contents play no part in the
 * choice.
 */
#include "common/scene_io.h"

#include <algorithm>
#include <cctype>

#include "scene/files/scene_json.h"

namespace common {

bool isJsonPath(const std::string& path) {
  // A shorter path cannot end in .json, and the unsigned subtraction below would wrap around.
  if (path.size() < 5) return false;
  std::string ext = path.substr(path.size() - 5);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".json";
}

scene::SceneLoad readScene(const std::string& path, const scene::ClassDirectory& classes) {
  return isJsonPath(path) ? scene::readSceneJson(path, classes) : scene::loadScene(path, classes);
}

scene::Status writeScene(scene::Scene& scene, const std::string& path) {
  return isJsonPath(path) ? scene::writeSceneJson(scene, path) : scene::saveScene(scene, path);
}

}  // namespace common
