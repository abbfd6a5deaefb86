#pragma once
// The studio's main window: the viewport in the middle, the scene list on the
// left, the command panel on the right, the time slider below, and the File,
// Edit, Tools and View menus. It is the interface's main window, so it owns
// the plug-in's message boxes. Every change the session reports is an undo
// step; a modified scene is marked "*" in the title and asked about before
// it would be lost.
#include <QMainWindow>
#include <memory>
#include <string>

#include "platform/qt/qt_windowsystem.h"
#include "scene/plugins/plugin_manager.h"
#include "studio/session.h"

class QAction;
class QCloseEvent;

namespace studio {

class CommandPanelWidget;
class PoseTools;
class SceneHistory;
class SceneList;
class TimeBar;
class ViewportWidget;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The plug-ins and the window system must outlive the window.
  MainWindow(scene::PluginManager& plugins, platform::QtWindowSystem& windows);
  ~MainWindow() override;

  Session& session() { return *session_; }
  ViewportWidget* viewport() const { return viewport_; }
  CommandPanelWidget* commandPanel() const { return panel_; }
  SceneList* sceneList() const { return list_; }
  TimeBar* timeBar() const { return time_; }
  PoseTools* poseTools() const { return pose_.get(); }
  SceneHistory& history() const { return *history_; }

  // False, with the problem shown in a message box, when the scene cannot be opened.
  bool openScene(const QString& path);
  // Starts the two picks of binding: the node, then the space warp.
  void startBind();
  void unbindSelected();
  QAction* action(const QString& text) const;
  // The Edit menu's actions, whose texts name the step.
  QAction* undoAction() const { return undo_; }
  QAction* redoAction() const { return redo_; }
  // True when the scene may go: it is not modified, or the user saved it or
  // chose to discard its changes.
  bool maySaveFirst();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildMenus();
  void fileNew();
  void fileOpen();
  bool fileSave();
  bool fileSaveAs();
  void fileImport();
  void fileExport();
  void selectionChanged();
  void sceneChanged();
  void problem(const QString& what, const std::string& error);
  void updateTitle();
  void updateEditActions();
  void undoStep();
  void redoStep();
  void deleteSelection();
  QString sceneName() const;
  QString startPath(const QString& name) const;

  platform::QtWindowSystem& windows_;
  std::unique_ptr<Session> session_;
  ViewportWidget* viewport_ = nullptr;
  CommandPanelWidget* panel_ = nullptr;
  SceneList* list_ = nullptr;
  TimeBar* time_ = nullptr;
  SceneHistory* history_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  bool listPending_ = false;
  bool touchPending_ = false;
  // Last, so it goes before the session it poses.
  std::unique_ptr<PoseTools> pose_;
};

}  // namespace studio
