#pragma once
// The scene: the root node and every node under it, owned here, with unique
// names, and the binding of nodes to space-warp objects.
#include <string>
#include <vector>

#include "scene/generation.h"
#include "scene/node.h"

namespace scene {

constexpr const char* ROOT_NODE_NAME = "Scene Root";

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

  // A new node under parent (the root when none), holding obj when given. None
  // when the name is empty or taken, or the parent is not in this scene.
  Node* createNode(const std::string& name, Node* parent = nullptr, Object* obj = nullptr);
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

  Generation generation_;
  Node* root_;
  std::vector<Node*> nodes_;
};

}  // namespace scene
