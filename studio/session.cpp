/*
 * Owns the scene and its interface object and replaces them as a pair. New, open and restore go
 * through replace, which takes the old pair down, builds the new one and installs the stored hooks
 * on it. Selection lives as flags on the nodes, and primary_ only marks a preference that selected
 * checks against those flags. deleteSelection reports its change through noteChange, while import,
 * bind and unbind only redraw.
 */
#include "studio/session.h"

#include "common/scene_io.h"
#include "scene/files/one_line.h"

namespace studio {

Session::Session(scene::PluginManager& plugins, QWidget* dialogParent, platform::Window mainWindow)
    : plugins_(plugins), dialogParent_(dialogParent), mainWindow_(mainWindow) {
  replace(std::make_unique<scene::Scene>(), "");
}

Session::~Session() {
  // Cleared first, so that taking the scene down does not call the hook; the interface then goes
  // before the scene it refers to.
  scene_->generation().setListener(nullptr);
  core_.reset();
  scene_.reset();
}

void Session::replace(std::unique_ptr<scene::Scene> s, const std::string& path) {
  // Runs while the old scene and interface are still whole, so that holders of pointers into them
  // can let go.
  if (sceneReplacing && scene_) sceneReplacing();
  // The interface goes before the scene it looks at.
  core_.reset();
  primary_ = nullptr;
  // The scene going is no change to be shown.
  if (scene_) scene_->generation().setListener(nullptr);
  scene_ = std::move(s);
  core_ = std::make_unique<StudioInterface>(*scene_, dialogParent_);
  core_->setMainWindow(mainWindow_);
  // Hooks belong to one interface or scene, so the kept copies are set again on each new pair.
  core_->setRedrawHook(redrawHook_);
  // A command of a rollup that is over is a change when it changed the scene.
  core_->setEditHook([this](const std::string& what) {
    noteChange(what);
    if (rollupCommandFinished) rollupCommandFinished(what);
  });
  scene_->generation().setListener(touchHook_);
  path_ = path;
  if (sceneReplaced) sceneReplaced();
}

void Session::setRedrawHook(std::function<void(TimeValue)> hook) {
  redrawHook_ = std::move(hook);
  core_->setRedrawHook(redrawHook_);
}

void Session::setTouchHook(std::function<void()> hook) {
  touchHook_ = std::move(hook);
  scene_->generation().setListener(touchHook_);
}

void Session::newScene() { replace(std::make_unique<scene::Scene>(), ""); }

bool Session::open(const std::string& path, std::string& error) {
  // Read in full before anything is replaced, so that a failure leaves the scene, its path and the
  // selection alone.
  scene::SceneLoad load = common::readScene(path, plugins_);
  if (!load) {
    error = load.error();
    return false;
  }
  replace(std::move(*load), path);
  return true;
}

bool Session::save(const std::string& path, std::string& error) {
  const scene::Status saved = common::writeScene(*scene_, path);
  if (!saved) {
    error = saved.error();
    return false;
  }
  error.clear();
  path_ = path;
  return true;
}

bool Session::import(const std::string& path, std::string& error, scene::ImportResult* result) {
  if (!scene::importAsset(path, *scene_, error, result)) return false;
  redraw();
  return true;
}

bool Session::restore(const std::vector<uint8_t>& snapshot, const SelectionNames& selection, std::string& error) {
  scene::SceneLoad load = scene::decodeScene(snapshot, "undo snapshot", plugins_);
  if (!load) {
    error = load.error();
    return false;
  }
  // Taken from the old interface, which replace destroys.
  const TimeValue time = core_->GetTime();
  restoring_ = true;
  // sceneReplaced runs inside replace: restoring() is true for it, but the time and the selection
  // are not back yet.
  replace(std::move(*load), path_);
  core_->SetTime(time, false);
  selectNames(selection);
  restoring_ = false;
  return true;
}

scene::Node* Session::selected() const {
  scene::Node* first = nullptr;
  for (scene::Node* n : scene_->nodes()) {
    if (!n->Selected()) continue;
    // primary_ is just compared, not followed, and counts only while its node is selected.
    if (n == primary_) return n;
    if (!first) first = n;
  }
  return first;
}

std::vector<scene::Node*> Session::selection() const {
  std::vector<scene::Node*> nodes;
  for (scene::Node* n : scene_->nodes())
    if (n->Selected()) nodes.push_back(n);
  return nodes;
}

void Session::select(scene::Node* node) {
  for (scene::Node* n : scene_->nodes()) n->setSelected(n == node);
  primary_ = node;
}

void Session::addToSelection(scene::Node* node) {
  if (!node || !scene_->contains(node)) return;
  node->setSelected(true);
  primary_ = node;
}

void Session::toggleSelected(scene::Node* node) {
  if (!node || !scene_->contains(node)) return;
  node->setSelected(!node->Selected());
  // A node flipped out may stay in primary_; selected then passes over it and gives the first one
  // still selected.
  if (node->Selected()) primary_ = node;
}

void Session::setSelection(const std::vector<scene::Node*>& nodes) {
  for (scene::Node* n : scene_->nodes()) n->setSelected(false);
  primary_ = nullptr;
  for (scene::Node* n : nodes) addToSelection(n);
}

SelectionNames Session::selectionNames() const {
  SelectionNames names;
  for (scene::Node* n : selection()) names.names.push_back(n->GetName());
  if (scene::Node* p = selected()) names.primary = p->GetName();
  return names;
}

void Session::selectNames(const SelectionNames& selection) {
  std::vector<scene::Node*> nodes;
  for (const std::string& name : selection.names) {
    scene::Node* n = scene_->findNode(name);
    // The primary node is held back to go last, where setSelection expects it: names A, B, C with
    // primary A give B, C, A. Names the scene no longer has are skipped.
    if (n && n != scene_->root() && name != selection.primary) nodes.push_back(n);
  }
  if (scene::Node* p = scene_->findNode(selection.primary); p && p != scene_->root()) nodes.push_back(p);
  setSelection(nodes);
}

bool Session::deleteSelection() {
  const std::vector<scene::Node*> nodes = selection();
  if (nodes.empty()) return false;
  // Built before the deletion, since a node's name goes with it.
  const std::string what = nodes.size() == 1 ? "Delete " + scene::quote(nodes.front()->GetName())
                                             : "Delete " + std::to_string(nodes.size()) + " nodes";
  // Deleting a node moves its children up, never deletes them: every name
  // taken here is still a node until its turn.
  std::vector<std::string> names;
  for (scene::Node* n : nodes) names.push_back(n->GetName());
  for (const std::string& name : names) deleteNode(scene_->findNode(name));
  // One report for the whole selection, so that it becomes one change however many nodes went.
  noteChange(what);
  return true;
}

bool Session::deleteNode(scene::Node* node) {
  if (!node || node == scene_->root() || !scene_->contains(node)) return false;
  if (beforeDelete) beforeDelete(node);
  if (node == primary_) primary_ = nullptr;
  return scene_->deleteNode(node);
}

bool Session::bind(scene::Node* node, scene::Node* warpNode, std::string& error) {
  if (!node || !warpNode || node == warpNode) {
    error = "pick a node and then a different node holding a space warp";
    return false;
  }
  Object* warp = warpNode->GetObjectRef();
  if (!warp || warp->SuperClassID() != SUPERCLASS_WSM_OBJECT) {
    error = scene::quote(warpNode->GetName()) + " holds no space warp";
    return false;
  }
  // A binding is a modifier among the node's warps that refers to the warp object, so an earlier
  // binding to the same warp is found through the references.
  for (int i = 0; i < node->numWarps(); ++i) {
    Modifier* mod = node->warp(i);
    for (int r = 0; r < mod->NumRefs(); ++r) {
      if (mod->GetReference(r) == warp) {
        error = scene::quote(node->GetName()) + " is bound to " + scene::quote(warpNode->GetName()) + " already";
        return false;
      }
    }
  }
  if (!scene_->bindToWarp(node, warpNode)) {
    error = scene::quote(node->GetName()) + " cannot be bound to " + scene::quote(warpNode->GetName());
    return false;
  }
  redraw();
  return true;
}

int Session::unbind(scene::Node* node) {
  // Takes bindings from the end until none is left or the scene refuses one; without that second
  // condition a refusal would loop forever.
  int dropped = 0;
  while (node && node->numWarps() > 0 && scene_->unbind(node, node->warp(node->numWarps() - 1))) ++dropped;
  if (dropped) redraw();
  return dropped;
}

}  // namespace studio
