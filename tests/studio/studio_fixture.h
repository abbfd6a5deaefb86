#pragma once
// What the studio's tests share: the Qt backend and the loaded plug-ins, a
// main window over a scene, and a way to answer the modal dialog that an
// action is about to open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "platform/qt/qt_windowsystem.h"
#include "scene/plugins/plugin_manager.h"
#include "scene/view/viewport.h"
#include "studio/main_window.h"

namespace studio_test {

class StudioEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  static platform::QtWindowSystem& windows() { return *windows_; }
  static scene::PluginManager& plugins() { return *plugins_; }

 private:
  static std::unique_ptr<platform::QtWindowSystem> windows_;
  static std::unique_ptr<scene::PluginManager> plugins_;
};

// The arm example, and controls of the skeleton object's rollup.
inline constexpr const char* ARM_SCENE = SKELVANE_EXAMPLES "/arm.json";
inline constexpr int ROLLUP_ASSIGN = 1015, ROLLUP_TURN_OFF = 1063, ROLLUP_MASTER_FRAME_EDIT = 1030,
                     ROLLUP_MASTER_FRAME_SPINNER = 1038, ROLLUP_REFRESH = 1016, ROLLUP_BOUND_NODE = 1055;

// The skeleton class as the Create tab names it.
ClassDesc* skeletonClass();

// examples/arm.json changed by edit, written to the file of this name in a
// folder of the tests' own; the path.
std::string editedArmScene(const std::string& name, const std::function<void(nlohmann::json& scene)>& edit);
// The arm without its skeleton object and binding; the path.
std::string unriggedArmScene();

// Where a point of the world shows in the view, in its widget's pixels.
QPoint screen(scene::Viewport& v, const Point3& world);

class StudioTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  studio::MainWindow& window() { return *window_; }
  studio::Session& session() { return window_->session(); }
  platform::QtWindowSystem& windows() { return StudioEnvironment::windows(); }
  // The widget of a control of the one rollup the Modify panel shows; none
  // without exactly one rollup.
  QWidget* rollupControl(int id);
  // Types text into the rollup's edit and presses Enter, as a user does; false without the edit.
  bool typeIntoRollup(int id, const char* text);

  // Runs act; the first modal widget of type W that appears meanwhile is
  // handed to answer, which must close it. False when none appeared.
  template <class W>
  bool answerModal(const std::function<void()>& act, const std::function<void(W*)>& answer) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && !seen) {
        seen = true;
        answer(w);
      }
    });
    poll.start();
    act();
    poll.stop();
    return seen;
  }

  std::unique_ptr<studio::MainWindow> window_;
};

}  // namespace studio_test
