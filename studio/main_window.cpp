/*
 * Builds the main window and ties one Session to the widgets around it. Menu actions and widget
 * signals act on the session, and its hooks carry changes back to the widgets; a named change goes
 * to the history and ends in a redraw. List refreshes, and redraws after a touch, are put off to
 * the event loop and merged. New, Open and closing ask maySaveFirst beforehand. Undo, redo and
 * delete cancel the viewport's modes first, because a mode can hold pointers to nodes.
 */
#include "studio/main_window.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "studio/command_panel_widget.h"
#include "common/key_times.h"
#include "common/skeleton_access.h"
#include "scene/files/one_line.h"
#include "studio/export_dialog.h"
#include "studio/file_dialogs.h"
#include "studio/frame_export.h"
#include "studio/plugin_input_watch.h"
#include "studio/pose_tools.h"
#include "studio/scene_history.h"
#include "studio/scene_list.h"
#include "studio/shading_actions.h"
#include "studio/unsaved_prompt.h"
#include "studio/time_bar.h"
#include "studio/viewport_widget.h"

namespace studio {
namespace {

const char* const SCENE_FILTER = "Scenes (*.svs *.json);;Scene files (*.svs);;JSON descriptions (*.json)";
constexpr int MESSAGE_MS = 5000;
// The rollup's button that opens the Influence Editor, as the plug-in's string table names it.
constexpr const char* EDITOR_BUTTON = "Influence Editor";

QString quoted(const char* name) { return QString::fromStdString(scene::quote(name)); }

}  // namespace

MainWindow::MainWindow(scene::PluginManager& plugins, platform::QtWindowSystem& windows) : windows_(windows) {
  // Made before the history and the widgets, since each of them is given a reference to it.
  session_ = std::make_unique<Session>(plugins, this, windows.adoptWidget(this));
  // There from the start, so the first message does not shrink the viewport.
  statusBar()->showMessage(QString());
  history_ = new SceneHistory(*session_, History(), this);
  viewport_ = new ViewportWidget(*session_, this);
  setCentralWidget(viewport_);

  auto* panelDock = new QDockWidget(tr("Command Panel"), this);
  panelDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  panel_ = new CommandPanelWidget(*session_, windows, panelDock);
  panelDock->setWidget(panel_);
  addDockWidget(Qt::RightDockWidgetArea, panelDock);

  auto* listDock = new QDockWidget(tr("Scene"), this);
  listDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  list_ = new SceneList(*session_, listDock);
  listDock->setWidget(list_);
  list_->setMaximumWidth(220);
  addDockWidget(Qt::LeftDockWidgetArea, listDock);

  auto* timeDock = new QDockWidget(tr("Time"), this);
  timeDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  // An empty widget in place of the default title bar hides the bar, so the dock takes no height
  // for a title.
  timeDock->setTitleBarWidget(new QWidget(timeDock));
  time_ = new TimeBar(*session_, timeDock);
  timeDock->setWidget(time_);
  addDockWidget(Qt::BottomDockWidgetArea, timeDock);

  // A redraw may come from inside a list's own signal (a plug-in hiding its
  // bones): the list is rebuilt once control is back in the event loop.
  session_->setRedrawHook([this](TimeValue) {
    viewport_->redraw();
    // pose_ is made near the end of the constructor, so a redraw before that finds it null.
    if (pose_) pose_->follow();
    if (listPending_) return;
    listPending_ = true;
    QTimer::singleShot(0, this, [this] {
      // Cleared before the refresh, so a redraw that the refresh itself causes can queue another
      // one. Five redraws before the timer fires lead to one refresh.
      listPending_ = false;
      list_->refresh();
    });
  });
  // A change the evaluation depends on (a parameter, a bone, a binding) is
  // shown once control is back in the event loop, however many came at once.
  session_->setTouchHook([this] {
    if (touchPending_) return;
    touchPending_ = true;
    QTimer::singleShot(0, this, [this] {
      // Cleared first for the same reason as listPending_: a touch during this redraw is not lost
      // but queues the next one.
      touchPending_ = false;
      session_->redraw();
    });
  });
  session_->changed = [this](const std::string& what) {
    history_->takeStep(what);
    session_->redraw();
  };
  connect(history_, &SceneHistory::stateChanged, this, [this] {
    updateEditActions();
    updateTitle();
  });
  connect(history_, &SceneHistory::message, this, [this](const QString& text) { statusBar()->showMessage(text, MESSAGE_MS); });
  new PluginInputWatch(*session_, windows, this);
  // The plug-in opens no Influence Editor on a skeleton without bones, and
  // says nothing: the status bar says why.
  session_->rollupCommandFinished = [this](const std::string& what) {
    if (what != EDITOR_BUTTON) return;
    scene::Node* node = session_->selected();
    if (node && common::boneCount(node->GetObjectRef()) == 0)
      statusBar()->showMessage(tr("The Influence Editor needs bones: choose the skeleton's bones first with Assign."),
                               MESSAGE_MS);
  };
  session_->sceneReplacing = [this] {
    // The modes and the panel can refer to nodes of the scene that is about to go, so they let go
    // while it still exists. sceneReplaced makes the panel again.
    viewport_->cancelModes();
    panel_->dropPanel();
  };
  session_->sceneReplaced = [this] {
    panel_->makePanel();
    time_->showTime();
    // A restore stops here: the history is not told of a newly opened scene and the view keeps its
    // zoom. undoStep and redoStep bring the panel and the list up to date themselves through
    // selectionChanged.
    if (session_->restoring()) return;
    history_->sceneOpened();
    panel_->editSelection();
    list_->refresh();
    viewport_->zoomExtents();
    updateTitle();
    if (pose_) pose_->follow();
  };
  session_->beforeDelete = [this](scene::Node* node) {
    // Only a panel that edits this node's object is emptied, before the node goes; a panel on
    // another object stays open.
    if (panel_->panel()->editedObject() == node->GetObjectRef()) panel_->panel()->editObject(nullptr);
  };

  connect(viewport_, &ViewportWidget::selectionChanged, this, &MainWindow::selectionChanged);
  connect(list_, &SceneList::selectionChanged, this, &MainWindow::selectionChanged);
  connect(list_, &SceneList::sceneChanged, this, &MainWindow::sceneChanged);
  connect(list_, &SceneList::status, this, [this](const QString& message) { statusBar()->showMessage(message, 5000); });
  connect(panel_, &CommandPanelWidget::createRequested, this, [this](ClassDesc* desc) {
    viewport_->beginCreation(*desc);
    if (QPushButton* b = panel_->createButton(QString::fromUtf8(desc->ClassName()))) b->setChecked(true);
    statusBar()->showMessage(tr("Click and drag in the viewport to place the %1; right click cancels.")
                                 .arg(QString::fromUtf8(desc->ClassName())));
  });
  connect(viewport_, &ViewportWidget::creationFinished, this, [this](scene::Node* node) {
    statusBar()->clearMessage();
    if (!node) {
      // Cancelled: the panel stays where it was.
      for (QPushButton* b : panel_->findChildren<QPushButton*>()) b->setChecked(false);
      return;
    }
    // Selected before the change is noted, so the new node is already the selection when the step
    // is reported.
    session_->select(node);
    session_->noteChange("Create " + scene::quote(node->GetName()));
    selectionChanged();
  });

  buildMenus();
  // Takes the whole window, so it comes after the widgets, the hooks and the menus are in place.
  pose_ = std::make_unique<PoseTools>(*this);
  updateTitle();
  resize(1200, 800);
  viewport_->zoomExtents();
}

MainWindow::~MainWindow() {
  // The widgets go after the session they look at: let go of it first.
  viewport_->cancelModes();
  panel_->dropPanel();
  // The hook reaches the viewport and the list through this window. With it cleared, a redraw
  // asked for while the session is torn down no longer gets to them.
  session_->setRedrawHook(nullptr);
}

// Matches the exact text as it is now, and returns null when no action has it. The undo and redo
// actions are renamed by updateEditActions, so their first texts need not find them later.
QAction* MainWindow::action(const QString& text) const {
  for (QAction* a : findChildren<QAction*>()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// Needs history_ and viewport_ to exist: updateEditActions reads the first and the shading actions
// are given the second. undo_ and redo_ are set here, before updateEditActions uses them.
void MainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("New"), QKeySequence::New, this, &MainWindow::fileNew);
  file->addAction(tr("Open..."), QKeySequence::Open, this, &MainWindow::fileOpen);
  file->addAction(tr("Save"), QKeySequence::Save, this, &MainWindow::fileSave);
  file->addAction(tr("Save As..."), QKeySequence::SaveAs, this, &MainWindow::fileSaveAs);
  file->addSeparator();
  file->addAction(tr("Import..."), this, &MainWindow::fileImport);
  file->addAction(tr("Export Deformed Mesh..."), this, &MainWindow::fileExport);
  file->addSeparator();
  file->addAction(tr("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);

  // Window-wide shortcuts, so that they work wherever the focus is.
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  undo_ = edit->addAction(tr("Undo"), QKeySequence::Undo, this, &MainWindow::undoStep);
  redo_ = edit->addAction(tr("Redo"), this, &MainWindow::redoStep);
  // Both key combinations are given outright because the standard Redo key varies between
  // platforms.
  redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  edit->addSeparator();
  edit->addAction(tr("Delete"), QKeySequence::Delete, this, &MainWindow::deleteSelection);
  updateEditActions();

  QMenu* tools = menuBar()->addMenu(tr("&Tools"));
  tools->addAction(tr("Bind to Space Warp"), this, &MainWindow::startBind);
  tools->addAction(tr("Unbind"), this, &MainWindow::unbindSelected);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->addAction(tr("Zoom Extents"), QKeySequence(Qt::Key_Z), this, [this] { viewport_->zoomExtents(); });
  view->addSeparator();
  const std::pair<const char*, scene::ViewType> types[] = {{"User", scene::ViewType::User},
                                                           {"Front", scene::ViewType::Front},
                                                           {"Top", scene::ViewType::Top},
                                                           {"Left", scene::ViewType::Left}};
  for (const auto& [name, type] : types) {
    // The init capture copies the type, since the loop's own binding is gone by the time the
    // action fires.
    view->addAction(tr(name), this, [this, type = type] {
      viewport_->viewport().camera().setType(type);
      viewport_->zoomExtents();
    });
  }
  view->addSeparator();
  addShadingActions(*view, *viewport_);
}

QString MainWindow::sceneName() const {
  return session_->path().empty() ? tr("Untitled") : QFileInfo(QString::fromStdString(session_->path())).fileName();
}

void MainWindow::updateTitle() {
  // One arg call with both values fills %1 and %2 in a single pass, so a "%2" inside a file name
  // stays as it is. A modified walk.svs reads "walk.svs* - Skelvane Studio".
  setWindowTitle(tr("%1%2 - Skelvane Studio").arg(sceneName(), history_->modified() ? QStringLiteral("*") : QString()));
}

void MainWindow::updateEditActions() {
  undo_->setText(history_->undoText());
  undo_->setEnabled(history_->canUndo());
  redo_->setText(history_->redoText());
  redo_->setEnabled(history_->canRedo());
}

void MainWindow::undoStep() {
  // A drag or pick still under way must end before the history changes the scene beneath it.
  viewport_->cancelModes();
  if (history_->undo()) selectionChanged();
}

void MainWindow::redoStep() {
  viewport_->cancelModes();
  if (history_->redo()) selectionChanged();
}

void MainWindow::deleteSelection() {
  // A half-finished bind keeps the picked node's pointer in its second callback, so the pick is
  // cancelled before nodes are deleted.
  viewport_->cancelModes();
  if (!session_->deleteSelection()) {
    statusBar()->showMessage(tr("Delete: select a node first."), MESSAGE_MS);
    return;
  }
  selectionChanged();
}

// True means the caller may go on and lose the current scene: it is unmodified, has just been
// saved, or the user discards it. Choosing Save and then cancelling the file dialog, or a save
// that fails, gives false, so the changes stay.
bool MainWindow::maySaveFirst() {
  if (!history_->modified()) return true;
  switch (askToSaveChanges(this, sceneName())) {
    case UnsavedAnswer::Save: return fileSave();
    case UnsavedAnswer::Discard: return true;
    case UnsavedAnswer::Cancel: return false;
  }
  // Reached only by a value outside the three answers; false keeps the scene.
  return false;
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // The Quit action calls close, so it passes through this check too.
  if (maySaveFirst())
    e->accept();
  else
    e->ignore();
}

QString MainWindow::startPath(const QString& name) const { return dialogStart(QString::fromStdString(session_->path()), name); }

void MainWindow::problem(const QString& what, const std::string& error) {
  QMessageBox::warning(this, what, QString::fromStdString(error));
}

// Picks in the viewport and the list, a finished creation, undo, redo and delete all end here, so
// that the history, the panel, the list and the view follow the same selection.
void MainWindow::selectionChanged() {
  history_->selectionChosen();
  panel_->editSelection();
  list_->refresh();
  session_->redraw();
}

void MainWindow::sceneChanged() {
  // With a node still selected the panel is left alone; it is set again only when the change has
  // left nothing selected.
  if (!session_->selected()) panel_->editSelection();
  session_->redraw();
}

// Does not ask about unsaved changes: a caller that could lose some, such as fileOpen, asks first.
// On failure the user has already been shown the error when false comes back, and the time bar
// keeps its range.
bool MainWindow::openScene(const QString& path) {
  std::string error;
  if (session_->open(path.toStdString(), error)) {
    time_->fitToKeys();
    return true;
  }
  problem(tr("Open"), error);
  return false;
}

void MainWindow::fileNew() {
  if (maySaveFirst()) session_->newScene();
}

void MainWindow::fileOpen() {
  if (!maySaveFirst()) return;
  const QString path = QFileDialog::getOpenFileName(this, tr("Open Scene"), startPath(QString()), tr(SCENE_FILTER));
  if (!path.isEmpty()) openScene(path);
}

bool MainWindow::fileSave() {
  // An untitled scene has no path to write to, so the answer is that of Save As, including false
  // when its dialog is cancelled. maySaveFirst relies on that.
  if (session_->path().empty()) return fileSaveAs();
  std::string error;
  if (!session_->save(session_->path(), error)) {
    problem(tr("Save"), error);
    return false;
  }
  // Reached only after a successful write; a failed one leaves the scene marked as modified.
  history_->sceneSaved();
  statusBar()->showMessage(tr("Saved %1.").arg(sceneName()), MESSAGE_MS);
  return true;
}

bool MainWindow::fileSaveAs() {
  QString filter;
  const QString name = session_->path().empty() ? tr("Untitled.svs") : sceneName();
  const QString chosen =
      QFileDialog::getSaveFileName(this, tr("Save Scene As"), startPath(name), tr(SCENE_FILTER), &filter);
  if (chosen.isEmpty()) return false;
  const QString path = withFilterExtension(chosen, filter);
  // QFileDialog asks about overwriting the name as chosen, but the filter's extension can turn
  // that into a different file. mayReplace therefore gets both names.
  if (!mayReplace(this, chosen, path)) return false;
  std::string error;
  if (!session_->save(path.toStdString(), error)) {
    problem(tr("Save As"), error);
    return false;
  }
  history_->sceneSaved();
  // The scene may have a new name now, so the title is set here whether or not its modified mark
  // changed.
  updateTitle();
  statusBar()->showMessage(tr("Saved %1.").arg(sceneName()), MESSAGE_MS);
  return true;
}

void MainWindow::fileImport() {
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Import"), startPath(QString()),
      tr("Models (*.obj *.fbx *.gltf *.glb *.dae *.bvh *.x *.3ds *.ply);;All files (*)"));
  if (path.isEmpty()) return;
  std::string error;
  scene::ImportResult result;
  if (!session_->import(path.toStdString(), error, &result)) {
    problem(tr("Import"), error);
    return;
  }
  time_->fitToKeys();
  // A failed import has returned above, so it is never noted as a change.
  session_->noteChange("Import " + scene::quote(QFileInfo(path).fileName().toStdString()));
  list_->refresh();
  viewport_->zoomExtents();
  statusBar()->showMessage(tr("Imported %1 nodes.").arg(result.nodes), MESSAGE_MS);
}

void MainWindow::fileExport() {
  const std::vector<scene::Node*> nodes = exportedNodes(*session_);
  // The range the scene's keys span; the time bar's without keys.
  const std::optional<common::KeyTimes> keys = common::keyTimes(session_->scene());
  // Key times are in ticks, and the division drops any part of a frame. If a frame had 160 ticks,
  // keys from 0 to 4800 would give frames 0 to 30.
  const int first = keys ? keys->first / TICKS_PER_FRAME : 0;
  const int last = keys ? keys->last / TICKS_PER_FRAME : time_->lastFrame();
  ExportDialog dialog(time_->frame(), first, last, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QString filter;
  // completeBaseName cuts only the last suffix: walk.v2.svs suggests walk.v2.obj.
  const QString name = QFileInfo(sceneName()).completeBaseName() + QStringLiteral(".obj");
  const QString chosen = QFileDialog::getSaveFileName(this, tr("Export Deformed Mesh"), startPath(name),
                                                      tr("Wavefront OBJ (*.obj);;Stanford PLY (*.ply)"), &filter);
  if (chosen.isEmpty()) return;
  const QString path = withFilterExtension(chosen, filter);
  if (!mayReplace(this, chosen, path)) return;
  FrameExport what{nodes, path.toStdString(), dialog.first(), dialog.last(), dialog.range()};
  std::string error;
  const std::vector<std::string> written = exportFrames(*session_, what, error);
  if (written.empty()) {
    problem(tr("Export"), error);
    return;
  }
  statusBar()->showMessage(tr("Wrote %1 files.").arg(written.size()), MESSAGE_MS);
}

// Binding takes two picks, one nested in the other: the first callback receives the node and
// starts the second pick, whose callback receives the warp and does the bind. Nothing in the scene
// changes until then, so cancelling at either stage needs no undoing.
void MainWindow::startBind() {
  statusBar()->showMessage(tr("Bind: pick the node to bind; right click cancels."));
  auto cancelled = [this] { statusBar()->showMessage(tr("Bind cancelled."), 3000); };
  viewport_->beginPick(
      [this, cancelled](scene::Node* node) {
        if (!node) {
          statusBar()->showMessage(tr("Bind: nothing there; cancelled."), 3000);
          return;
        }
        statusBar()->showMessage(tr("Bind: pick the space warp to bind '%1' to.").arg(QString::fromUtf8(node->GetName())));
        viewport_->beginPick(
            [this, node](scene::Node* warp) {
              std::string error;
              if (!session_->bind(node, warp, error)) {
                problem(tr("Bind to Space Warp"), error);
                return;
              }
              statusBar()->showMessage(
                  tr("Bound %1 to %2.").arg(quoted(node->GetName()), quoted(warp->GetName())), MESSAGE_MS);
              // Noted only after a successful bind, so a refused one adds no undo step.
              session_->noteChange("Bind " + scene::quote(node->GetName()) + " to " + scene::quote(warp->GetName()));
            },
            cancelled);
      },
      cancelled);
}

void MainWindow::unbindSelected() {
  scene::Node* node = session_->selected();
  if (!node) {
    statusBar()->showMessage(tr("Unbind: select a node first."), 3000);
    return;
  }
  const int dropped = session_->unbind(node);
  statusBar()->showMessage(tr("Unbound %1 from %2 space warps.").arg(quoted(node->GetName())).arg(dropped), MESSAGE_MS);
  // A count of 0 means the node had no binding to remove: the message still appears, but no undo
  // step is made.
  if (dropped > 0) session_->noteChange("Unbind " + scene::quote(node->GetName()));
}

}  // namespace studio
