// The time bar with the scene's keys: its end follows the keys of a scene
// opened or imported, the selected nodes' keys show on the slider, the
// start and step shape playback, and Space plays and stops from anywhere.
#include <QAction>
#include <QDoubleSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "studio/pose_tools.h"
#include "studio/studio_fixture.h"
#include "studio/time_bar.h"
#include "studio/transform_panel.h"
#include "studio/viewport_widget.h"

namespace studio_test {
namespace {

constexpr const char* ARM = SKELVANE_EXAMPLES "/arm.json";

// A scene of one dummy whose last key is at the given frame; none for no keys.
std::string keyedScene(const QTemporaryDir& dir, const char* name, const char* lastFrame) {
  const std::string path = dir.filePath(name).toStdString();
  std::ofstream out(path);
  out << R"({"skelvane": 1, "framesPerSecond": 30, "nodes": [{"name": "D", "object": {"type": "dummy"}, "transform": )";
  if (lastFrame)
    out << R"({"keys": [{"frame": 0, "position": [0, 0, 0]}, {"frame": )" << lastFrame << R"(, "position": [1, 0, 0]}]}}]})";
  else
    out << R"({"position": [1, 0, 0]}}]})";
  return path;
}

class TimeKeysTest : public StudioTest {
 protected:
  studio::TimeBar* bar() { return window().timeBar(); }
};

TEST_F(TimeKeysTest, TheEndFollowsTheKeysOfTheSceneOpened) {
  QTemporaryDir dir;
  struct Case {
    std::string scene;
    int end;
  };
  const Case cases[] = {
      {ARM, 60},
      {keyedScene(dir, "short.json", "12"), 12},
      {keyedScene(dir, "between.json", "24.5"), 25},  // the frame at or after the last key
      {keyedScene(dir, "still.json", nullptr), 25},   // no keys: the end stays
      {keyedScene(dir, "long.json", "250"), 250},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(window().openScene(QString::fromStdString(c.scene)));
    EXPECT_EQ(bar()->lastFrame(), c.end) << c.scene;
    EXPECT_EQ(bar()->slider()->maximum(), c.end) << c.scene;
  }
}

TEST_F(TimeKeysTest, TheSelectedNodesKeysShowOnTheSlider) {
  ASSERT_TRUE(window().openScene(ARM));
  scene::Scene& s = session().scene();
  struct Case {
    std::vector<const char*> selected;
    std::vector<int> frames;
  };
  const Case cases[] = {{{"Elbow"}, {0, 30, 60}}, {{"Tip"}, {}}, {{"Shoulder", "Elbow"}, {0, 60, 0, 30, 60}}, {{}, {}}};
  for (const Case& c : cases) {
    std::vector<scene::Node*> nodes;
    for (const char* name : c.selected) nodes.push_back(s.findNode(name));
    session().setSelection(nodes);
    window().poseTools()->follow();
    EXPECT_EQ(bar()->slider()->keyFrames(), c.frames);
  }
  // Marks sit where the handle stands at their frames.
  studio::KeySlider* slider = bar()->slider();
  EXPECT_LT(slider->markX(0), slider->markX(30));
  EXPECT_LT(slider->markX(30), slider->markX(60));
}

TEST_F(TimeKeysTest, PlayingGoesFromTheStartToTheEndByTheStep) {
  bar()->setLastFrame(9);
  bar()->startField()->setValue(3);
  bar()->stepField()->setValue(3);
  EXPECT_EQ(bar()->frame(), 3) << "the slider starts at the start";
  bar()->playButton()->setChecked(true);
  std::vector<int> frames{bar()->frame()};
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (bar()->frame() != frames.back()) frames.push_back(bar()->frame());
    return frames.size() >= 5;
  }));
  bar()->playButton()->setChecked(false);
  EXPECT_EQ(frames, (std::vector<int>{3, 6, 9, 3, 6}));
  bar()->startField()->setValue(20);
  EXPECT_GT(bar()->lastFrame(), 20) << "the end stays after the start";
}

TEST_F(TimeKeysTest, SpacePlaysAndStopsWhateverHasTheFocus) {
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  QToolButton* play = bar()->playButton();
  QWidget* focusAt[] = {window().viewport(), bar()->slider(), play, bar()->endField(),
                        window().poseTools()->transformPanel()->field(studio::TransformPanel::Position, 0)};
  for (QWidget* w : focusAt) {
    w->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(play->isChecked()) << w->metaObject()->className();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(play->isChecked()) << w->metaObject()->className();
  }
  // After pressing Play with the mouse, Space stops it.
  QTest::mouseClick(play, Qt::LeftButton);
  ASSERT_TRUE(play->isChecked());
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), Qt::Key_Space);
  EXPECT_FALSE(play->isChecked());
}

}  // namespace
}  // namespace studio_test
