/*
 * Reaches the skeleton plug-in through the plug-in manager, for its function table or a new
 * object, and finds its bindings among a node's warps. The two plug-in calls return null and fill
 * error on failure, sharing one text for a plug-in that is not loaded. Bindings are recognised by
 * class ID alone, so those queries need no plug-in manager.
 */
#include "common/skeleton_access.h"

#include "scene/files/scene_json_skeleton.h"

namespace common {
namespace {

std::string folderList() {
  std::string list;
  for (const std::string& f : scene::PluginManager::searchFolders({})) list += (list.empty() ? "" : ", ") + f;
  return list;
}

std::string notLoaded() {
  return "no loaded plug-in offers the skeleton object (plug-in folders: " + folderList() + ")";
}

}  // namespace

const SkelvaneAutomation* skeletonAutomation(const scene::PluginManager& plugins, std::string& error) {
  auto fn = reinterpret_cast<SkelvaneAutomationTableFn>(plugins.findSymbol(SKELVANE_AUTOMATION_SYMBOL));
  if (!fn) {
    error = notLoaded();
    return nullptr;
  }
  const SkelvaneAutomation* table = fn();
  // The version is compared before any entry is read, since another version may lay the table out
  // differently. The entries tested here can then be called without a null check.
  if (!table || table->version != SKELVANE_AUTOMATION_VERSION || !table->setBones || !table->acceptBoundNode ||
      !table->setExclusions || !table->deformationWeights || !table->boneFrame) {
    error = "the skeleton plug-in's automation table is not of version " + std::to_string(SKELVANE_AUTOMATION_VERSION);
    return nullptr;
  }
  return table;
}

Object* createSkeleton(const scene::PluginManager& plugins, std::string& error) {
  using scene::json_form::SKELETON_CLASS_ID;
  using scene::json_form::SKELETON_SUPER_CLASS_ID;
  Animatable* made = plugins.create(SKELETON_SUPER_CLASS_ID, SKELETON_CLASS_ID);
  auto* obj = dynamic_cast<Object*>(made);
  if (scene::json_form::isSkeleton(obj)) return obj;
  // Deleted through made, because obj is null when the cast fails.
  if (made) made->DeleteThis();
  // A class that is registered but gave no skeleton is a different failure from a plug-in that was
  // never loaded.
  error = plugins.findClass(SKELETON_SUPER_CLASS_ID, SKELETON_CLASS_ID) ? "the skeleton plug-in made no skeleton object"
                                                                        : notLoaded();
  return nullptr;
}

int boneCount(ReferenceMaker* warp) {
  int bones = 0;
  // Reference 0 is the parameter block, so counting starts at 1: four references with number 2
  // empty make two bones.
  for (int i = 1; warp && i < warp->NumRefs(); ++i)
    if (warp->GetReference(i)) ++bones;
  return bones;
}

bool isBinding(Modifier* mod) {
  return mod && mod->SuperClassID() == BINDING_SUPER_CLASS_ID && mod->ClassID() == BINDING_CLASS_ID;
}

bool isBoundTo(scene::Node* node, Object* warp) {
  for (int i = 0; i < node->numWarps(); ++i) {
    Modifier* mod = node->warp(i);
    if (!isBinding(mod)) continue;
    for (int r = 0; r < mod->NumRefs(); ++r) {
      if (mod->GetReference(r) == warp) return true;
    }
  }
  return false;
}

std::vector<scene::Node*> boundNodes(scene::Scene& scene) {
  std::vector<scene::Node*> bound;
  for (scene::Node* n : scene.nodes()) {
    for (int i = 0; i < n->numWarps(); ++i) {
      if (isBinding(n->warp(i))) {
        bound.push_back(n);
        // One binding is enough; going on would list a node with two bindings twice.
        break;
      }
    }
  }
  return bound;
}

}  // namespace common
