/*
 * Turns the full JSON description of a scene into a shorter one by editing it in place, node by
 * node. The live scene is still needed to look up bones by name and find their kinds.
 */
#include "cli/scene_summary.h"

#include "cli/bone_kind.h"
#include "scene/scene_json.h"

namespace cli {
namespace {

using nlohmann::json;

json meshCounts(const json& mesh) {
  return {{"type", "mesh"}, {"vertexCount", mesh.at("vertices").size()}, {"faceCount", mesh.at("faces").size()}};
}

json boneKinds(const json& bones, scene::Scene& scene) {
  json kinds = json::array();
  // An entry that is not a string is an empty slot; it still gets a kind, so both arrays keep the
  // same length and order.
  for (const json& b : bones)
    kinds.push_back(boneKindName(b.is_string() ? boneKind(scene.findNode(b.get<std::string>())) : BoneKind::None));
  return kinds;
}

}  // namespace

json sceneSummary(scene::Scene& scene) {
  json description = scene::sceneToJson(scene);
  for (json& node : description.at("nodes")) {
    node.erase("transform");
    node.erase("offset");
    if (!node.contains("object")) continue;
    json& obj = node["object"];
    // A copy, because obj may be overwritten just below while type is still needed.
    const std::string type = obj.at("type");
    if (type == "mesh") obj = meshCounts(obj);
    if (type == "skelvane") obj["boneKinds"] = boneKinds(obj.at("bones"), scene);
  }
  return description;
}

}  // namespace cli
