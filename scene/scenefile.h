#pragma once
// Scene files: saving a scene with every node, controller and object it
// holds, and loading one back into a new scene. docs/scene-file.md gives the
// format. Every failure is one sentence that names the file.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scene/class_directory.h"
#include "scene/scene.h"

namespace scene {

constexpr const char* SCENE_FILE_EXTENSION = ".svs";

// The file's bytes; none, with problem set, when an object cannot be saved.
std::optional<std::vector<uint8_t>> encodeScene(Scene& scene, std::string& problem);

// Writes the scene to path: into a temporary file beside it, which then
// replaces it, so a failed save leaves the file that was there. The empty
// string on success, else why the scene was not saved.
std::string saveScene(Scene& scene, const std::string& path);

struct SceneLoad {
  std::unique_ptr<Scene> scene;  // none when the load failed
  std::string error;             // empty when it succeeded
};

// Builds a new scene from a file's bytes; name is the file's name for
// messages. Classes that are not the host's come from classes. On failure
// nothing of the scene is left. Objects of plug-in classes run their module's
// code: the scene must go before the module is unloaded.
SceneLoad decodeScene(std::span<const uint8_t> bytes, const std::string& name, const ClassDirectory& classes);
SceneLoad loadScene(const std::string& path, const ClassDirectory& classes);

}  // namespace scene
