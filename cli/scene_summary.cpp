/*
 * Shortens the full JSON description of a scene by editing it in place. sceneSummary takes the
 * description from sceneToJson, strips and reduces its nodes one after the other, then lets
 * addKeyedSpan extend the import record and keysValue supply the key times. The scene itself is
 * consulted again only for bone kinds and keys.
 */
#include "cli/scene_summary.h"

#include "cli/bone_kind.h"
#include "cli/frame_range.h"
#include "common/key_times.h"
#include "scene/files/scene_json.h"
#include "scene/files/scene_json_fields.h"

namespace cli {
namespace {

using nlohmann::json;

json meshCounts(const json& mesh) {
  json out = {{"type", "mesh"}, {"vertexCount", mesh.at("vertices").size()}, {"faceCount", mesh.at("faces").size()}};
  json attributes = json::array();
  if (mesh.contains("normals")) attributes.push_back("normals");
  if (mesh.contains("uvs")) attributes.push_back("texture coordinates");
  if (!attributes.empty()) out["attributes"] = std::move(attributes);
  if (mesh.contains("skin")) out["skin"] = mesh["skin"];
  return out;
}

// The result has one entry per slot, so an index into it is also an index into the bone list.
json boneKinds(const json& bones, scene::Scene& scene) {
  json kinds = json::array();
  for (const json& b : bones)
    kinds.push_back(boneKindName(b.is_string() ? boneKind(scene.findNode(b.get<std::string>())) : BoneKind::None));
  return kinds;
}

// Where the keyed animation's keys lie in the scene: its span in the file's
// frames moved by the frames the import added.
void addKeyedSpan(json& record) {
  if (!record.contains("keyedAnimation")) return;
  const json& keyed = record.at("animations").at(record.at("keyedAnimation").get<size_t>());
  const double offset = record.at("frameOffset").get<double>();
  // With a frameOffset of 5, a file span of 0 to 30 becomes 5 to 35.
  record["keyedInScene"] = {{"firstFrame", scene::json_form::frameNumberValue(keyed.at("firstFrame").get<double>() + offset)},
                            {"lastFrame", scene::json_form::frameNumberValue(keyed.at("lastFrame").get<double>() + offset)}};
}

json keysValue(scene::Scene& scene) {
  const std::optional<common::KeyTimes> times = common::keyTimes(scene);
  // Null stands for a scene without keys; sceneSummary then leaves "keys" out.
  if (!times) return nullptr;
  json out = {{"firstFrame", scene::json_form::frameValue(times->first)},
              {"lastFrame", scene::json_form::frameValue(times->last)}};
  if (const std::optional<FrameRange> range = keyedFrames(scene)) out["frameRange"] = {range->first, range->last};
  return out;
}

}  // namespace

json sceneSummary(scene::Scene& scene) {
  json description = scene::sceneToJson(scene);
  for (json& node : description.at("nodes")) {
    node.erase("transform");
    node.erase("offset");
    if (!node.contains("object")) continue;
    json& obj = node["object"];
    // The type is copied out because the mesh case replaces obj, and the test after it still needs
    // the old type.
    const std::string type = obj.at("type");
    if (type == "mesh") obj = meshCounts(obj);
    if (type == "skelvane") obj["boneKinds"] = boneKinds(obj.at("bones"), scene);
  }
  if (description.contains("import")) addKeyedSpan(description["import"]);
  if (json keys = keysValue(scene); !keys.is_null()) description["keys"] = std::move(keys);
  return description;
}

}  // namespace cli
