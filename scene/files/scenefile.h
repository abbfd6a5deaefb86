#pragma once
// Scene files: saving a scene with every node, controller and object it
// holds, and loading one back into a new scene. docs/scene-file.md gives the
// format. Every failure is one sentence that names the file.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "scene/files/result.h"
#include "scene/graph/scene.h"
#include "scene/plugins/class_directory.h"

namespace scene {

constexpr const char* SCENE_FILE_EXTENSION = ".svs";

// A scene read from a file or a description; none, with the sentence, when
// the read failed.
using SceneLoad = Result<std::unique_ptr<Scene>>;

// The file's bytes; none, with the problem, when an object cannot be saved.
Result<std::vector<uint8_t>> encodeScene(Scene& scene);

// Writes the scene to path: into a temporary file beside it, which then
// replaces it, so a failed save leaves the file that was there. Done, or why
// the scene was not saved.
Status saveScene(Scene& scene, const std::string& path);

// Builds a new scene from a file's bytes; name is the file's name for
// messages. Classes that are not the host's come from classes. On failure
// nothing of the scene is left. Objects of plug-in classes run their module's
// code: the scene must go before the module is unloaded.
SceneLoad decodeScene(std::span<const uint8_t> bytes, const std::string& name, const ClassDirectory& classes);
SceneLoad loadScene(const std::string& path, const ClassDirectory& classes);

}  // namespace scene
