// Writing a description: the nodes depth first from the root, each parent
// before its children and the children in their order, so that reading the
// description back builds the same hierarchy in the same order.
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scene/files/atomic_file.h"
#include "scene/files/one_line.h"
#include "scene/files/scene_json.h"
#include "scene/files/scene_json_fields.h"
#include "scene/files/scene_json_import.h"
#include "scene/files/scene_json_objects.h"
#include "scene/files/scene_json_skeleton.h"
#include "scene/files/scene_json_transform.h"

namespace scene {
namespace {

using namespace json_form;

// Lower-case digits without leading zeros: 255 becomes 0xff.
std::string hex(uint32_t v) {
  std::ostringstream s;
  s << "0x" << std::hex << v;
  return s.str();
}

// Lives for one write. The value methods fault with paths relative to the node, such as
// "transform"; write() puts the node's name in front and rethrows as SceneJsonError, which
// writeSceneJson turns into a Failure.
class DescriptionWriter {
 public:
  explicit DescriptionWriter(Scene& scene) : scene_(scene) {
    // A skeleton object held by several nodes is reached through the first.
    for (Node* n : scene.nodes()) holders_.emplace(n->GetObjectRef(), n);
  }

  json write() {
    json nodes = json::array();
    for (Node* n : depthFirst()) {
      try {
        nodes.push_back(nodeValue(n));
      } catch (const Fault& f) {
        throw SceneJsonError("node " + quote(n->GetName()) + ": " + f.what());
      }
    }
    json out = {{"skelvane", SCENE_JSON_VERSION},
                {"framesPerSecond", TICKS_PER_SECOND / TICKS_PER_FRAME},
                {"nodes", std::move(nodes)}};
    if (const auto& record = scene_.importRecord()) {
      try {
        out["import"] = importRecordValue(*record, "import");
      } catch (const Fault& f) {
        throw SceneJsonError(f.what());
      }
    }
    return out;
  }

 private:
  // Keeps its own stack, so a deep hierarchy does not use up the call stack. Each entry pairs a
  // node with the index of its next child. For a root with children A and B, and C under A, the
  // order is A, C, B; the root itself is not listed.
  std::vector<Node*> depthFirst() const {
    std::vector<Node*> order;
    std::vector<std::pair<Node*, size_t>> stack{{scene_.root(), 0}};
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      if (next == node->children().size()) {
        stack.pop_back();
        continue;
      }
      // Takes the child and advances next before the push below, which may move the stack's
      // storage and leave the references node and next dangling.
      Node* child = node->children()[next++];
      order.push_back(child);
      stack.push_back({child, 0});
    }
    return order;
  }

  json nodeValue(Node* n) {
    json out = {{"name", textValue(n->GetName(), "name")}};
    // A child of the root gets no "parent", since the root is not among the written nodes and its
    // name would refer to none of them.
    if (n->parent() && n->parent() != scene_.root()) out["parent"] = textValue(n->parent()->GetName(), "parent");
    if (n->IsHidden()) out["hidden"] = true;
    if (n->IsFrozen()) out["frozen"] = true;
    if (json t = transformValue(n->controller(), "transform"); !t.is_null()) out["transform"] = std::move(t);
    if (json o = offsetValue(n->objectOffset(), "offset"); !o.is_null()) out["offset"] = std::move(o);
    if (Object* obj = n->GetObjectRef()) out["object"] = objectValue(obj);
    if (n->numWarps() > 0) out["warps"] = warpsValue(n);
    return out;
  }

  // An object of any other kind stops the whole write instead of being dropped from the
  // description. The function has no return after fault(), so fault() must not come back.
  json objectValue(Object* obj) {
    if (isSkeleton(obj)) return skeletonValue(obj, scene_, "object");
    if (isHostObject(obj)) return hostObjectValue(obj, "object");
    std::string name;
    obj->GetClassName(name);
    fault("its object" + (name.empty() ? std::string() : " " + quote(name)) + ", of the class (" +
          hex(obj->ClassID().PartA()) + ", " + hex(obj->ClassID().PartB()) + ") of super class " +
          hex(obj->SuperClassID()) + ", has no form in a scene description");
  }

  // Each binding by the node that holds its skeleton object.
  json warpsValue(Node* n) {
    json warps = json::array();
    for (int i = 0; i < n->numWarps(); ++i) {
      Modifier* mod = n->warp(i);
      Node* holder = nullptr;
      // Stops at the first reference that is a skeleton object held by some node. Empty references
      // and those that are no Object become null in the cast, and isSkeleton turns them down.
      for (int r = 0; !holder && r < mod->NumRefs(); ++r) {
        auto* obj = dynamic_cast<Object*>(mod->GetReference(r));
        const auto it = isSkeleton(obj) ? holders_.find(obj) : holders_.end();
        if (it != holders_.end()) holder = it->second;
      }
      if (!holder)
        fault("its space warp " + std::to_string(i + 1) +
              " is no binding to the skeleton object of a node in the scene");
      warps.push_back(textValue(holder->GetName(), element("warps", i)));
    }
    return warps;
  }

  Scene& scene_;
  // Filled once by the constructor; emplace keeps the first node for an object. Nodes without an
  // object share the null key, which warpsValue never looks up.
  std::unordered_map<Object*, Node*> holders_;
};

}  // namespace

json sceneToJson(Scene& scene) { return DescriptionWriter(scene).write(); }

// The text is complete in memory before the file is touched, so a scene that cannot be described
// leaves a file already at path as it was. Failures that are caught here come back as a Status
// whose message starts with the path.
Status writeSceneJson(Scene& scene, const std::string& path) {
  const std::string prefix = "scene description " + quote(path);
  std::string text;
  try {
    text = sceneJsonText(sceneToJson(scene));
  } catch (const SceneJsonError& e) {
    return Failure{prefix + ", " + e.what()};
  } catch (const std::bad_alloc&) {
    return Failure{prefix + " needs more memory than there is to write"};
  }
  const std::string error =
      writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  // An empty string from the writer means success.
  if (!error.empty()) return Failure{prefix + " cannot be written: " + error};
  return {};
}

}  // namespace scene
