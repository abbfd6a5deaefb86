// Reading a description: the whole text is parsed first; then, node by node
// in the order given, the nodes with their transforms and host objects, then
// the hierarchy, then the skeleton objects (whose bones may be any node),
// then the bindings. The scene is handed over only when all of it succeeded.
#include <filesystem>
#include <new>
#include <optional>
#include <unordered_map>

#include "scene/files/one_line.h"
#include "scene/files/regular_file.h"
#include "scene/files/scene_json.h"
#include "scene/files/scene_json_fields.h"
#include "scene/files/scene_json_import.h"
#include "scene/files/scene_json_objects.h"
#include "scene/files/scene_json_skeleton.h"
#include "scene/files/scene_json_transform.h"

namespace scene {
namespace {

using namespace json_form;

// A fault with the node it concerns, "node 'name'" or "node n" before the
// name is known; empty for the document around the nodes.
struct NodeFault {
  std::string node;
  std::string what;
};

struct Pending {
  const json* value;
  Node* node = nullptr;
  std::string label;
};

class DescriptionReader {
 public:
  DescriptionReader(const json& description, const ClassDirectory& classes, std::string folder)
      : description_(description), classes_(classes), folder_(std::move(folder)) {}

  std::unique_ptr<Scene> read() {
    const json* nodes = checkDocument();
    scene_ = std::make_unique<Scene>();
    scene_->setImportRecord(std::move(importRecord_));
    pending_.reserve(nodes->size());
    scene_->reserveNodes(nodes->size());
    index_.reserve(nodes->size());
    for (size_t i = 0; i < nodes->size(); ++i)
      pending_.push_back({&(*nodes)[i], nullptr, "node " + std::to_string(i + 1)});
    for (Pending& p : pending_) each(p, [&] { makeNode(p); });
    for (Pending& p : pending_) each(p, [&] { placeNode(p); });
    for (Pending& p : pending_) each(p, [&] { makeSkeleton(p); });
    for (Pending& p : pending_) each(p, [&] { bindNode(p); });
    return std::move(scene_);
  }

 private:
  template <class Step>
  void each(const Pending& p, Step step) {
    try {
      step();
    } catch (const Fault& f) {
      throw NodeFault{p.label, f.what()};
    }
  }

  const json* checkDocument() {
    try {
      const Fields doc(description_, "", {"skelvane", "framesPerSecond", "import", "nodes"});
      const json* version = doc.find("skelvane");
      if (!version)
        fault("'skelvane' is missing: a description begins with \"skelvane\": " + std::to_string(SCENE_JSON_VERSION));
      const int64_t v = whole(*version, "skelvane", INT32_MIN, INT32_MAX);
      if (v != SCENE_JSON_VERSION)
        fault("'skelvane' gives the format version " + std::to_string(v) + ", but this program reads version " +
              std::to_string(SCENE_JSON_VERSION));
      if (const json* fps = doc.find("framesPerSecond")) {
        const int64_t rate = whole(*fps, "framesPerSecond", 0, INT32_MAX);
        if (rate * TICKS_PER_FRAME != TICKS_PER_SECOND)
          fault("'framesPerSecond' is " + std::to_string(rate) + ", but this program runs at " +
                std::to_string(TICKS_PER_SECOND / TICKS_PER_FRAME));
      }
      if (const json* record = doc.find("import")) importRecord_ = readImportRecord(*record, "import");
      return &arrayOf(doc.get("nodes"), "nodes");
    } catch (const Fault& f) {
      throw NodeFault{{}, f.what()};
    }
  }

  void makeNode(Pending& p) {
    if (!p.value->is_object()) fault(std::string("the node must be an object, not ") + kind(*p.value));
    // The name first, so that every later fault can name the node.
    const auto named = p.value->find("name");
    if (named == p.value->end()) fault("'name' is missing");
    const std::string name = text(*named, "name");
    if (name.empty()) fault("'name' is empty");
    if (name.find('\0') != std::string::npos) fault("'name' holds a zero character");
    p.label = "node " + quote(name);
    const Fields f(*p.value, "", {"name", "parent", "transform", "offset", "object", "warps", "hidden", "frozen"});
    if (name == ROOT_NODE_NAME) fault("the name is that of the scene root");
    if (const auto it = index_.find(name); it != index_.end())
      fault("the name is taken by an earlier node, node " + std::to_string(it->second + 1));
    index_.emplace(name, static_cast<size_t>(&p - pending_.data()));

    const Controller controller = f.find("transform") ? readTransform(f.get("transform"), "transform") : Controller();
    const Matrix3 offset = f.find("offset") ? readOffset(f.get("offset"), "offset") : Matrix3(true);
    const bool hidden = f.find("hidden") && boolean(f.get("hidden"), "hidden");
    const bool frozen = f.find("frozen") && boolean(f.get("frozen"), "frozen");
    Object* obj = nullptr;
    if (const json* o = f.find("object")) {
      const std::string type = objectType(*o);
      if (isHostObjectType(type)) obj = readHostObject(*o, "object", type, folder_);
    }
    p.node = scene_->createUnplacedNode(name, obj);
    if (!p.node) {
      if (obj) obj->DeleteThis();
      fault("the scene did not take the node");
    }
    p.node->setController(controller);
    p.node->setObjectOffset(offset);
    p.node->Hide(hidden);
    p.node->setFrozen(frozen);
  }

  static std::string objectType(const json& o) {
    const json& obj = objectOf(o, "object");
    const auto type = obj.find("type");
    if (type == obj.end()) fault("'object.type' is missing");
    const std::string t = text(*type, "object.type");
    if (!isHostObjectType(t) && t != "skelvane")
      fault("'object.type' is " + quote(t) + ", which is no object type (" + OBJECT_TYPES + ")");
    return t;
  }

  // Every node joins its parent, the root when none is named, in the order
  // given, so each parent lists its children in that order.
  void placeNode(const Pending& p) {
    const auto it = p.value->find("parent");
    if (it == p.value->end()) {
      scene_->reparent(p.node, scene_->root());
      return;
    }
    const std::string name = text(*it, "parent");
    Node* parent = scene_->findNode(name);
    if (!parent) fault("parent " + quote(name) + " does not exist");
    if (parent == p.node) fault("the node is named as its own parent");
    if (!scene_->reparent(p.node, parent))
      fault("parent " + quote(name) + " lies below the node itself, so the parents form a cycle");
  }

  void makeSkeleton(const Pending& p) {
    const auto it = p.value->find("object");
    if (it == p.value->end() || objectType(*it) != "skelvane") return;
    readSkeleton(*it, "object", *p.node, *scene_, classes_);
  }

  void bindNode(const Pending& p) {
    const auto it = p.value->find("warps");
    if (it == p.value->end()) return;
    const json& warps = arrayOf(*it, "warps");
    for (size_t i = 0; i < warps.size(); ++i) {
      const std::string at = element("warps", i);
      const std::string name = text(warps[i], at);
      Node* warp = scene_->findNode(name);
      if (!warp || warp == scene_->root())
        fault(quote(at) + " names " + quote(name) + ", which is no node of the scene");
      if (!isSkeleton(warp->GetObjectRef()))
        fault(quote(at) + " names " + quote(name) + ", which holds no skeleton object");
      if (warp == p.node) fault(quote(at) + " binds the skeleton node to itself");
      if (!scene_->bindToWarp(p.node, warp)) fault(quote(at) + ": the node cannot be bound to " + quote(name));
    }
  }

  const json& description_;
  const ClassDirectory& classes_;
  std::string folder_;
  std::optional<ImportRecord> importRecord_;
  std::unique_ptr<Scene> scene_;
  std::vector<Pending> pending_;
  std::unordered_map<std::string, size_t> index_;
};

std::string prefix(const std::string& name) { return "scene description " + quote(name); }

// nlohmann's message without its exception tag: "parse error at line 3, column 5: …".
// The text it last read, a token of the file that may run to megabytes or
// hold any byte, is quoted as the messages quote every text from outside.
std::string parseProblem(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (const size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
  static constexpr std::string_view LAST_READ = "; last read: '";
  const size_t read = what.find(LAST_READ);
  if (read == std::string::npos || what.back() != '\'') return oneLine(what);
  const size_t token = read + LAST_READ.size();
  return oneLine(what.substr(0, read)) + "; last read: " +
         quote(std::string_view(what).substr(token, what.size() - 1 - token));
}

// The parsed text, or why it is no JSON.
Result<nlohmann::json> parseDescription(const std::string& text, const std::string& name) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // A syntax error, or a number too large for any type.
    return Failure{prefix(name) + " is not valid JSON: " + parseProblem(e)};
  } catch (const std::bad_alloc&) {
    return Failure{prefix(name) + " needs more memory than there is to load"};
  }
}

}  // namespace

SceneLoad sceneFromJson(const nlohmann::json& description, const std::string& name, const ClassDirectory& classes,
                        const std::string& folder) {
  try {
    DescriptionReader reader(description, classes, folder);
    return reader.read();
  } catch (const NodeFault& f) {
    return Failure{prefix(name) + (f.node.empty() ? "" : ", " + oneLine(f.node)) + ": " + oneLine(f.what)};
  } catch (const std::bad_alloc&) {
    return Failure{prefix(name) + " needs more memory than there is to load"};
  }
}

SceneLoad readSceneJsonText(const std::string& text, const std::string& name, const ClassDirectory& classes,
                            const std::string& folder) {
  const Result<nlohmann::json> description = parseDescription(text, name);
  if (!description) return Failure{description.error()};
  return sceneFromJson(*description, name, classes, folder);
}

SceneLoad readSceneJson(const std::string& path, const ClassDirectory& classes) {
  // The text goes once it is parsed, before the scene is built beside the parse.
  const Result<nlohmann::json> description = [&]() -> Result<nlohmann::json> {
    const Result<std::string> text = readRegularFile(path, SCENE_JSON_MAX_SIZE, "a scene description");
    if (!text) return Failure{prefix(path) + " " + text.error()};
    return parseDescription(*text, path);
  }();
  if (!description) return Failure{description.error()};
  return sceneFromJson(*description, path, classes, std::filesystem::path(path).parent_path().string());
}

}  // namespace scene
