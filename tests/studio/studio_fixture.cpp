/*
 * Sets up one Qt window system and one set of plug-ins for the whole test program, and a fresh
 * main window for each test. The environment has to be set up before a test's window is made,
 * since the window is built on both. Tests that need another scene get an altered copy of the arm
 * example on disk, and the rollup helpers drive the window's command panel by control id.
 */
#include "studio/studio_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "studio/command_panel_widget.h"

namespace studio_test {

std::unique_ptr<platform::QtWindowSystem> StudioEnvironment::windows_;
std::unique_ptr<scene::PluginManager> StudioEnvironment::plugins_;

void StudioEnvironment::SetUp() {
  windows_ = std::make_unique<platform::QtWindowSystem>();
  // Installed before the plug-ins load, so that it is in place for any code they run. The
  // installed pointer owns nothing; taking down runs in reverse and clears it before the object
  // goes.
  platform::installWindowSystem(windows_.get());
  plugins_ = std::make_unique<scene::PluginManager>();
  plugins_->loadAll();
}

void StudioEnvironment::TearDown() {
  plugins_.reset();
  platform::installWindowSystem(nullptr);
  windows_.reset();
}

ClassDesc* skeletonClass() {
  for (const auto& module : StudioEnvironment::plugins().modules()) {
    for (ClassDesc* desc : module.classes) {
      if (desc->SuperClassID() == SUPERCLASS_WSM_OBJECT) return desc;
    }
  }
  return nullptr;
}

std::string editedArmScene(const std::string& name, const std::function<void(nlohmann::json& scene)>& edit) {
  // Lives until the program ends, so returned paths stay valid between tests. A name used twice
  // overwrites the earlier file, and it may contain a folder, which is created first.
  static QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QString::fromStdString(name));
  QDir().mkpath(QFileInfo(path).path());
  std::ifstream in(SKELVANE_EXAMPLES "/arm.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  edit(scene);
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path.toStdString()) << scene.dump(2);
  return path.toStdString();
}

std::string unriggedArmScene() {
  return editedArmScene("arm_unrigged.json", [](nlohmann::json& scene) {
    nlohmann::json kept = nlohmann::json::array();
    for (nlohmann::json& node : scene["nodes"]) {
      if (node["object"]["type"] == "skelvane") continue;
      node.erase("warps");
      kept.push_back(node);
    }
    scene["nodes"] = kept;
  });
}

QPoint screen(scene::Viewport& v, const Point3& world) {
  Point3 w;
  EXPECT_TRUE(v.camera().project(world, w));
  // Rounds down instead of towards zero: -0.5 becomes pixel -1, not 0.
  return QPoint(static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y)));
}

void StudioTest::SetUp() {
  ASSERT_NE(skeletonClass(), nullptr) << "the skeleton plug-in did not load";
  window_ = std::make_unique<studio::MainWindow>(StudioEnvironment::plugins(), windows());
  window_->resize(1000, 700);
  window_->show();
  QApplication::processEvents();
}

QWidget* StudioTest::rollupControl(int id) {
  const std::vector<scene::ParamMap*> rollups = window_->commandPanel()->panel()->rollups();
  return rollups.size() == 1 ? windows().widget(windows().getDialogItem(rollups[0]->window(), id)) : nullptr;
}

bool StudioTest::typeIntoRollup(int id, const char* text) {
  auto* edit = qobject_cast<QLineEdit*>(rollupControl(id));
  if (!edit) return false;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
  return true;
}

void StudioTest::TearDown() {
  window_.reset();
  QApplication::processEvents();
}

}  // namespace studio_test
