/*
 * Keeps the scene's nodes and their bookkeeping: nodes_ lists them in creation order without the
 * root, while members_ also holds the root. Both ways of creating a node go through addNode, and
 * addNode and deleteNode change the two containers together. The other operations look a node
 * pointer up in members_ before they follow it, so a node of another scene is refused without
 * being touched.
 */
#include "scene/graph/scene.h"

#include <algorithm>

namespace scene {
namespace {

// Whether a node other than self refers to obj.
bool usedByOtherNode(Object* obj, const Node* self) {
  for (ReferenceMaker* d : obj->Dependents()) {
    // Dependents that are not nodes, such as modifiers, do not count as users and so do not keep
    // the object alive.
    if (d != self && dynamic_cast<INode*>(d)) return true;
  }
  return false;
}

}  // namespace

Scene::Scene() : root_(new Node(ROOT_NODE_NAME, generation_, names_, true)) { members_.insert(root_); }

Scene::~Scene() {
  while (!nodes_.empty()) deleteNode(nodes_.back());
  // deleteNode refuses the root, so its references are dropped and it is freed here, after every
  // other node has gone.
  root_->DeleteAllRefsFromMe();
  delete root_;
}

bool Scene::contains(const INode* node) const { return node && members_.count(node) != 0; }

bool Scene::nameTaken(const std::string& name, const Node* except) const {
  const Node* found = findNode(name);
  // Passing the node itself as except lets a rename to its present name succeed.
  return found && found != except;
}

Node* Scene::addNode(const std::string& name) {
  if (name.empty() || nameTaken(name, nullptr)) return nullptr;
  Node* node = new Node(name, generation_, names_);
  nodes_.push_back(node);
  members_.insert(node);
  return node;
}

Node* Scene::createNode(const std::string& name, Node* parent, Object* obj) {
  if (!parent) parent = root_;
  // Checked before addNode, so that a refused parent leaves no unplaced node behind.
  if (!contains(parent)) return nullptr;
  Node* node = addNode(name);
  if (!node) return nullptr;
  node->setParent(parent);
  if (obj) node->setObjectRef(obj);
  return node;
}

Node* Scene::createUnplacedNode(const std::string& name, Object* obj) {
  Node* node = addNode(name);
  if (node && obj) node->setObjectRef(obj);
  return node;
}

void Scene::reserveNodes(size_t count) {
  nodes_.reserve(nodes_.size() + count);
  members_.reserve(members_.size() + count);
  // members_ counts the root too: with the root, 4 nodes and a count of 10, there is room for 15
  // names.
  names_.reserve(members_.size() + count);
}

Node* Scene::findNode(const std::string& name) const { return names_.find(name, root_, nodes_); }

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
  // Dependents hear of it while the node still has its parent, children and object.
  node->NotifyDependents(FOREVER, PART_ALL, kRefMsgTargetDeleted);

  // An unplaced node has no parent, so its children go to the root.
  node->moveChildrenTo(node->parent() ? node->parent() : root_);

  if (Object* obj = node->GetObjectRef()) {
    // Deleting the object tells its dependents (bindings made by a space-warp
    // object delete themselves) and drops this node's reference.
    if (usedByOtherNode(obj, node)) {
      // Another node still shows the object, so only this node's reference goes.
      node->DeleteReference(0);
    } else {
      obj->DeleteMe();
    }
  }
  node->DeleteAllRefsFromMe();

  // The newest node goes first when the scene goes, so the search starts at the end.
  nodes_.erase(std::next(std::find(nodes_.rbegin(), nodes_.rend(), node)).base());
  // The entry goes before the memory does, so contains never answers true for a freed node.
  members_.erase(node);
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
    // The refused modifier is deleted only when nothing else refers to it.
    if (!mod->HasDependents()) mod->DeleteMe();
    return nullptr;
  }
  return mod;
}

bool Scene::unbind(Node* node, Modifier* mod) { return contains(node) && node->removeWarp(mod); }

}  // namespace scene
