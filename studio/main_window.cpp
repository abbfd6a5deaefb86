#include "studio/main_window.h"

#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "studio/command_panel_widget.h"
#include "studio/export_dialog.h"
#include "studio/frame_export.h"
#include "studio/pose_tools.h"
#include "studio/scene_list.h"
#include "studio/shading_actions.h"
#include "studio/time_bar.h"
#include "studio/viewport_widget.h"

namespace studio {
namespace {

const char* const SCENE_FILTER = "Scenes (*.svs *.json);;Scene files (*.svs);;JSON descriptions (*.json)";

}  // namespace

MainWindow::MainWindow(scene::PluginManager& plugins, platform::QtWindowSystem& windows) : windows_(windows) {
  session_ = std::make_unique<Session>(plugins, this, windows.adoptWidget(this));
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
  timeDock->setTitleBarWidget(new QWidget(timeDock));
  time_ = new TimeBar(*session_, timeDock);
  timeDock->setWidget(time_);
  addDockWidget(Qt::BottomDockWidgetArea, timeDock);

  // A redraw may come from inside a list's own signal (a plug-in hiding its
  // bones): the list is rebuilt once control is back in the event loop.
  session_->setRedrawHook([this](TimeValue) {
    viewport_->redraw();
    if (pose_) pose_->follow();
    if (listPending_) return;
    listPending_ = true;
    QTimer::singleShot(0, this, [this] {
      listPending_ = false;
      list_->refresh();
    });
  });
  session_->sceneReplacing = [this] {
    viewport_->cancelModes();
    panel_->dropPanel();
  };
  session_->sceneReplaced = [this] {
    panel_->makePanel();
    time_->showTime();
    list_->refresh();
    viewport_->zoomExtents();
    updateTitle();
    if (pose_) pose_->follow();
  };
  session_->beforeDelete = [this](scene::Node* node) {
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
    if (node) session_->select(node);
    selectionChanged();
    if (!node)
      for (QPushButton* b : panel_->findChildren<QPushButton*>()) b->setChecked(false);
  });

  buildMenus();
  pose_ = std::make_unique<PoseTools>(*this);
  updateTitle();
  resize(1200, 800);
  viewport_->zoomExtents();
}

MainWindow::~MainWindow() {
  // The widgets go after the session they look at: let go of it first.
  viewport_->cancelModes();
  panel_->dropPanel();
  session_->setRedrawHook(nullptr);
}

QAction* MainWindow::action(const QString& text) const {
  for (QAction* a : findChildren<QAction*>()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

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
  file->addAction(tr("Quit"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* tools = menuBar()->addMenu(tr("&Tools"));
  tools->addAction(tr("Bind to Space Warp"), this, &MainWindow::startBind);
  tools->addAction(tr("Unbind"), this, &MainWindow::unbindSelected);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->addAction(tr("Zoom Extents"), this, [this] { viewport_->zoomExtents(); });
  view->addSeparator();
  const std::pair<const char*, scene::ViewType> types[] = {{"User", scene::ViewType::User},
                                                           {"Front", scene::ViewType::Front},
                                                           {"Top", scene::ViewType::Top},
                                                           {"Left", scene::ViewType::Left}};
  for (const auto& [name, type] : types) {
    view->addAction(tr(name), this, [this, type = type] {
      viewport_->viewport().camera().setType(type);
      viewport_->zoomExtents();
    });
  }
  view->addSeparator();
  addShadingActions(*view, *viewport_);
}

void MainWindow::updateTitle() {
  const QString name =
      session_->path().empty() ? tr("Untitled") : QFileInfo(QString::fromStdString(session_->path())).fileName();
  setWindowTitle(tr("%1 - Skelvane Studio").arg(name));
}

void MainWindow::problem(const QString& what, const std::string& error) {
  QMessageBox::warning(this, what, QString::fromStdString(error));
}

void MainWindow::selectionChanged() {
  panel_->editSelection();
  list_->refresh();
}

void MainWindow::sceneChanged() {
  if (!session_->selected()) panel_->editSelection();
  session_->redraw();
}

bool MainWindow::openScene(const QString& path) {
  std::string error;
  if (session_->open(path.toStdString(), error)) {
    time_->fitToKeys();
    return true;
  }
  problem(tr("Open"), error);
  return false;
}

void MainWindow::fileNew() { session_->newScene(); }

void MainWindow::fileOpen() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open Scene"), QString(), tr(SCENE_FILTER));
  if (!path.isEmpty()) openScene(path);
}

bool MainWindow::fileSave() {
  if (session_->path().empty()) return fileSaveAs();
  std::string error;
  if (session_->save(session_->path(), error)) return true;
  problem(tr("Save"), error);
  return false;
}

bool MainWindow::fileSaveAs() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Save Scene As"), QString(), tr(SCENE_FILTER));
  if (path.isEmpty()) return false;
  std::string error;
  if (!session_->save(path.toStdString(), error)) {
    problem(tr("Save As"), error);
    return false;
  }
  updateTitle();
  return true;
}

void MainWindow::fileImport() {
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Import"), QString(),
      tr("Models (*.obj *.fbx *.gltf *.glb *.dae *.bvh *.x *.3ds *.ply);;All files (*)"));
  if (path.isEmpty()) return;
  std::string error;
  scene::ImportResult result;
  if (!session_->import(path.toStdString(), error, &result)) {
    problem(tr("Import"), error);
    return;
  }
  time_->fitToKeys();
  list_->refresh();
  viewport_->zoomExtents();
  statusBar()->showMessage(tr("Imported %1 nodes.").arg(result.nodes), 5000);
}

void MainWindow::fileExport() {
  const std::vector<scene::Node*> nodes = exportedNodes(*session_);
  ExportDialog dialog(time_->frame(), time_->lastFrame(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QString path =
      QFileDialog::getSaveFileName(this, tr("Export Deformed Mesh"), QString(), tr("Meshes (*.obj *.ply)"));
  if (path.isEmpty()) return;
  FrameExport what{nodes, path.toStdString(), dialog.first(), dialog.last(), dialog.range()};
  std::string error;
  const std::vector<std::string> written = exportFrames(*session_, what, error);
  if (written.empty()) {
    problem(tr("Export"), error);
    return;
  }
  statusBar()->showMessage(tr("Wrote %1 files.").arg(written.size()), 5000);
}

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
              if (session_->bind(node, warp, error))
                statusBar()->showMessage(tr("Bound '%1' to '%2'.")
                                             .arg(QString::fromUtf8(node->GetName()), QString::fromUtf8(warp->GetName())),
                                         5000);
              else
                problem(tr("Bind to Space Warp"), error);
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
  statusBar()->showMessage(tr("Unbound '%1' from %2 space warps.").arg(QString::fromUtf8(node->GetName())).arg(dropped), 5000);
}

}  // namespace studio
