#include "scene/graph/scene.h"

#include <algorithm>

namespace scene {
namespace {

// Whether a node other than self refers to obj.
bool usedByOtherNode(Object* obj, const Node* self) {
  for (ReferenceMaker* d : obj->Dependents()) {
    if (d != self && dynamic_cast<INode*>(d)) return true;
  }
  return false;
}

}  // namespace

Scene::Scene() : root_(new Node(ROOT_NODE_NAME, generation_, true)) {}

Scene::~Scene() {
  while (!nodes_.empty()) deleteNode(nodes_.back());
  root_->DeleteAllRefsFromMe();
  delete root_;
}

bool Scene::contains(const INode* node) const {
  return node && (node == root_ || std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end());
}

bool Scene::nameTaken(const std::string& name, const Node* except) const {
  const Node* found = findNode(name);
  return found && found != except;
}

Node* Scene::createNode(const std::string& name, Node* parent, Object* obj) {
  if (!parent) parent = root_;
  if (name.empty() || nameTaken(name, nullptr) || !contains(parent)) return nullptr;
  Node* node = new Node(name, generation_);
  nodes_.push_back(node);
  node->setParent(parent);
  if (obj) node->setObjectRef(obj);
  return node;
}

Node* Scene::findNode(const std::string& name) const {
  if (name == root_->GetName()) return root_;
  for (Node* n : nodes_) {
    if (name == n->GetName()) return n;
  }
  return nullptr;
}

bool Scene::renameNode(Node* node, const std::string& name) {
  if (!contains(node) || node == root_ || name.empty() || nameTaken(name, node)) return false;
  node->SetName(name.c_str());
  return true;
}

bool Scene::reparent(Node* node, Node* parent) {
  if (!contains(node) || !contains(parent)) return false;
  return node->setParent(parent);
}

bool Scene::deleteNode(Node* node) {
  if (!contains(node) || node == root_) return false;
  node->NotifyDependents(FOREVER, PART_ALL, kRefMsgTargetDeleted);

  Node* parent = node->parent() ? node->parent() : root_;
  const std::vector<Node*> children = node->children();
  for (Node* c : children) c->setParent(parent);

  if (Object* obj = node->GetObjectRef()) {
    // Deleting the object tells its dependents (bindings made by a space-warp
    // object delete themselves) and drops this node's reference.
    if (usedByOtherNode(obj, node)) {
      node->DeleteReference(0);
    } else {
      obj->DeleteMe();
    }
  }
  node->DeleteAllRefsFromMe();

  nodes_.erase(std::find(nodes_.begin(), nodes_.end(), node));
  generation_.bump();
  delete node;
  return true;
}

Modifier* Scene::bindToWarp(Node* node, Node* warpNode) {
  if (!contains(node) || !contains(warpNode) || node == warpNode) return nullptr;
  Object* obj = warpNode->GetObjectRef();
  if (!obj || obj->SuperClassID() != SUPERCLASS_WSM_OBJECT) return nullptr;
  auto* wsm = dynamic_cast<WSMObject*>(obj);
  if (!wsm) return nullptr;
  Modifier* mod = wsm->CreateWSMMod(node);
  if (!mod) return nullptr;
  if (!node->addWarp(mod)) {
    if (!mod->HasDependents()) mod->DeleteMe();
    return nullptr;
  }
  return mod;
}

bool Scene::unbind(Node* node, Modifier* mod) { return contains(node) && node->removeWarp(mod); }

}  // namespace scene
