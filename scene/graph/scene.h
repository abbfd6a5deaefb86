#pragma once
// The scene: the root node and every node under it, owned here, with unique
// names, and the binding of nodes to space-warp objects. Finding a node by
// name, telling whether a node belongs and making one cost the same in a
// scene of any size.
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "scene/graph/generation.h"
#include "scene/graph/node.h"
#include "scene/graph/node_names.h"

namespace scene {

constexpr const char* ROOT_NODE_NAME = "Scene Root";

// An animation of a model file, its keys' span in the file's own timing, in
// frames of the host (160 ticks).
struct SourceAnimation {
  std::string name;  // may be empty
  double firstFrame = 0, lastFrame = 0;
};

// What a scene imported from a model file remembers of it.
struct ImportRecord {
  std::string file;  // the model file as named to the import
  char up = 'z';     // the file's up axis, 'y' or 'z'; a y-up file was turned to stand on z
  std::vector<SourceAnimation> animations;  // every animation of the file, in its order
  int keyedAnimation = -1;  // the index of the one keyed in the scene; -1 for none
  // Whole frames added to the keyed animation's times in the scene, so that
  // the bind pose can stand before it.
  int frameOffset = 0;
  // The frame at which every joint stands at its bind pose; none when the file
  // skins no mesh.
  std::optional<int> bindFrame;
};

class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Deletes every node as deleteNode does, so dependents are told and no
  // object is left behind.
  ~Scene();

  Node* root() { return root_; }
  Generation& generation() { return generation_; }

  // What the scene was imported from; none for a scene made otherwise.
  const std::optional<ImportRecord>& importRecord() const { return importRecord_; }
  void setImportRecord(std::optional<ImportRecord> record) { importRecord_ = std::move(record); }

  // A new node under parent (the root when none), holding obj when given. None
  // when the name is empty or taken, or the parent is not in this scene.
  Node* createNode(const std::string& name, Node* parent = nullptr, Object* obj = nullptr);
  // A new node outside the hierarchy, for a loader that then places every
  // node with reparent: none has to be taken out of the root's children
  // first. Until it is placed the node has no parent. None when the name is
  // empty or taken.
  Node* createUnplacedNode(const std::string& name, Object* obj = nullptr);
  // Room for count more nodes, for a loader that knows how many it makes.
  void reserveNodes(size_t count);
  // The node of that name (case-sensitive), the root included, or none.
  Node* findNode(const std::string& name) const;
  // Every node but the root, in creation order.
  const std::vector<Node*>& nodes() const { return nodes_; }
  bool contains(const INode* node) const;
  // Fails for a name that is empty or taken by another node.
  bool renameNode(Node* node, const std::string& name);
  // Moves node under parent keeping its local transformation. Fails for the
  // root, for nodes not in this scene and for a parent inside node's own subtree.
  bool reparent(Node* node, Node* parent);
  // Tells the node's dependents it goes (message 32), moves its children to its
  // parent keeping their local transformations, deletes its object when no
  // other node uses it, drops its warps and destroys it. The root cannot go.
  bool deleteNode(Node* node);

  // Binds node to the space-warp object of warpNode: the object makes a modifier
  // for the node, which becomes the node's last warp. None when warpNode holds
  // no space-warp object or either node is not in this scene.
  Modifier* bindToWarp(Node* node, Node* warpNode);
  // Drops a binding of node; the modifier goes when nothing else refers to it.
  bool unbind(Node* node, Modifier* mod);

 private:
  bool nameTaken(const std::string& name, const Node* except) const;
  // A new node of a free name, in no place yet; none for an empty or taken name.
  Node* addNode(const std::string& name);

  Generation generation_;
  std::optional<ImportRecord> importRecord_;
  NodeNames names_;
  Node* root_;
  std::vector<Node*> nodes_;
  std::unordered_set<const INode*> members_;  // the root and every node
};

}  // namespace scene
