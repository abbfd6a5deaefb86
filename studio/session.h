#pragma once
// The scene being worked on: the scene, its interface object and the file it
// came from, with the operations of the File menu and the node operations of
// the scene list and the tools. Replacing the scene makes a new interface
// object; whoever keeps pointers into the old one (the command panel) drops
// them in sceneReplacing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/windowsystem.h"
#include "scene/graph/scene.h"
#include "scene/import/asset_import.h"
#include "scene/plugins/plugin_manager.h"
#include "studio/history.h"
#include "studio/studio_interface.h"

class QWidget;

namespace studio {

class Session {
 public:
  // The plug-ins must outlive the session; dialogParent owns the pick-by-name
  // dialogs, mainWindow (may be none) the plug-in's message boxes.
  Session(scene::PluginManager& plugins, QWidget* dialogParent, platform::Window mainWindow);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  scene::PluginManager& plugins() { return plugins_; }
  scene::Scene& scene() { return *scene_; }
  StudioInterface& core() { return *core_; }
  // The file the scene was opened from or last saved to; empty for a new scene.
  const std::string& path() const { return path_; }

  // Called before the scene and its interface go, and after the new ones are in place.
  std::function<void()> sceneReplacing;
  std::function<void()> sceneReplaced;

  // Whether the scene being replaced now is the same file's earlier or later
  // state (undo, redo), rather than another scene.
  bool restoring() const { return restoring_; }

  void newScene();
  // A scene file (.svs or any other name) or a JSON description (.json), by
  // extension. False with one sentence in error; the scene is then kept.
  bool open(const std::string& path, std::string& error);
  bool save(const std::string& path, std::string& error);
  bool import(const std::string& path, std::string& error, scene::ImportResult* result = nullptr);
  // Replaces the scene by one read from a snapshot (history.h), keeping the
  // file, the time and the hooks, and selects the named nodes that exist.
  bool restore(const std::vector<uint8_t>& snapshot, const SelectionNames& selection, std::string& error);

  // The primary selected node: the one chosen last while it stays selected,
  // else the first selected in scene order; none when nothing is selected.
  // The Modify panel shows its object.
  scene::Node* selected() const;
  // Every selected node, in scene order.
  std::vector<scene::Node*> selection() const;
  // Selects node alone; none clears the selection.
  void select(scene::Node* node);
  // Adds node to the selection (Shift) or flips it in or out (Ctrl); a node
  // added becomes the primary one.
  void addToSelection(scene::Node* node);
  void toggleSelected(scene::Node* node);
  // Selects exactly these nodes, the last of them primary.
  void setSelection(const std::vector<scene::Node*>& nodes);
  SelectionNames selectionNames() const;
  void selectNames(const SelectionNames& selection);

  // Every finished change to the scene is reported here once, with a short
  // name for it ("Move", "Delete 'Box01'"): the history takes its step from
  // it and the title shows the scene as modified.
  std::function<void(const std::string& what)> changed;
  void noteChange(const std::string& what) {
    if (changed) changed(what);
  }

  // A command of the plug-in's rollup ran to its end: a change when it changed
  // the scene. The main window also looks at what the command was.
  std::function<void(const std::string& what)> rollupCommandFinished;

  // Deletes the node through the scene, so its dependents are told it goes.
  // beforeDelete runs first (the command panel stops editing its object).
  bool deleteNode(scene::Node* node);
  std::function<void(scene::Node*)> beforeDelete;
  // Deletes every selected node as one change ("Delete 'Box01'"); false when
  // nothing was selected.
  bool deleteSelection();

  // Binds node to the space warp held by warpNode; false with the reason.
  bool bind(scene::Node* node, scene::Node* warpNode, std::string& error);
  // Drops every space-warp binding of the node; how many went.
  int unbind(scene::Node* node);

  // Called with the time of every redraw, by this and every later interface.
  void setRedrawHook(std::function<void(TimeValue)> hook);
  // Called after every change the scene's evaluation depends on (generation.h),
  // by this and every later scene: the views are then out of date.
  void setTouchHook(std::function<void()> hook);
  // Redraws the views at the current time.
  void redraw() { core_->RedrawViews(core_->GetTime()); }

 private:
  void replace(std::unique_ptr<scene::Scene> s, const std::string& path);

  scene::PluginManager& plugins_;
  QWidget* dialogParent_;
  platform::Window mainWindow_;
  std::unique_ptr<scene::Scene> scene_;
  std::unique_ptr<StudioInterface> core_;
  std::function<void(TimeValue)> redrawHook_;
  std::function<void()> touchHook_;
  std::string path_;
  bool restoring_ = false;
  scene::Node* primary_ = nullptr;
};

}  // namespace studio
