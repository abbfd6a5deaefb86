#pragma once
// Scene descriptions: a scene as JSON text, read into a new scene and written
// from one. docs/scene-json.md gives the form. Every failure is one sentence
// that names the file, the node and the problem.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "scene/files/result.h"
#include "scene/files/scenefile.h"
#include "scene/graph/scene.h"
#include "scene/plugins/class_directory.h"

namespace scene {

constexpr const char* SCENE_JSON_EXTENSION = ".json";
// The version the "skelvane" field gives; the only one this program reads.
constexpr int SCENE_JSON_VERSION = 1;
// Descriptions beyond this size are refused before they are parsed.
constexpr uint64_t SCENE_JSON_MAX_SIZE = uint64_t(256) << 20;

// Why a scene cannot be described: a node or object the form has no words
// for. The text names the node ("node 'Body': …"), to follow
// "scene description 'name', ".
class SceneJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the description at path into a new scene. Mesh files it names are
// found relative to the folder of path. Classes that are not the host's (the
// skeleton object) come from classes; the scene must go before the modules
// that made them. On failure nothing of the scene is left.
SceneLoad readSceneJson(const std::string& path, const ClassDirectory& classes);
// The same for text already in memory: name stands for the file in messages,
// folder is where mesh files are looked for (the current folder when empty).
SceneLoad readSceneJsonText(const std::string& text, const std::string& name, const ClassDirectory& classes,
                            const std::string& folder = {});
SceneLoad sceneFromJson(const nlohmann::json& description, const std::string& name, const ClassDirectory& classes,
                        const std::string& folder = {});

// The description of the scene. Throws SceneJsonError for what the form
// cannot express: an object of a class it does not know, a binding to
// something that is no skeleton node of this scene, a number that is not finite.
nlohmann::json sceneToJson(Scene& scene);
// The description as text, laid out for people to read.
std::string sceneJsonText(const nlohmann::json& description);
// Writes the description of the scene to path at once (atomic_file.h): done,
// or one sentence naming the file and the problem; the file that was there is
// left as it was.
Status writeSceneJson(Scene& scene, const std::string& path);

}  // namespace scene
