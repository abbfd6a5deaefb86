// The time slider and the export of deformed meshes.
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "studio/frame_export.h"
#include "studio/studio_fixture.h"
#include "studio/time_bar.h"

namespace studio_test {
namespace {

constexpr const char* ARM = SKELVANE_EXAMPLES "/arm.json";

// Keeps every notified time in ticks, so a test sees how often it was told as well as what.
class TimeSeen : public TimeChangeCallback {
 public:
  std::vector<TimeValue> times;
  void TimeChanged(TimeValue t) override { times.push_back(t); }
};

// A file that cannot be opened gives an empty string, not an error.
std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TimeAndExportTest : public StudioTest {
 protected:
  // The base class creates the window, so it must run before the scene is opened.
  void SetUp() override {
    StudioTest::SetUp();
    ASSERT_TRUE(window().openScene(ARM));
  }
};

TEST_F(TimeAndExportTest, TheSliderSetsTheTimeThroughTheInterface) {
  TimeSeen seen;
  session().core().RegisterTimeCallback(&seen);
  const int redraws = session().core().redrawCount();
  window().timeBar()->slider()->setValue(12);
  // Comparing the whole vector also demands a single notification for the one slider move.
  EXPECT_EQ(seen.times, std::vector<TimeValue>{12 * TICKS_PER_FRAME});
  EXPECT_GT(session().core().redrawCount(), redraws);
  EXPECT_EQ(window().timeBar()->frameLabel()->text(), "frame 12");
  // seen is a local that the session outlives, so it has to be unregistered here. The checks above
  // are EXPECT, so a failed one still reaches this line.
  session().core().UnregisterTimeCallback(&seen);
}

TEST_F(TimeAndExportTest, PlayingStepsThroughTheFramesAndStartsAgainAfterTheLast) {
  studio::TimeBar* bar = window().timeBar();
  bar->setLastFrame(2);
  // Starting one frame before the last brings the wrap early: 1, 2, then 0 and 1 again.
  bar->setFrame(1);
  bar->playButton()->setChecked(true);
  std::vector<int> frames{bar->frame()};
  // qWaitFor keeps events running between calls of the predicate, which lets the bar advance. Only
  // changes are recorded, so polling the same frame twice adds nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (bar->frame() != frames.back()) frames.push_back(bar->frame());
    return frames.size() >= 4;
  }));
  // Stops playback first, so that the frame and the core's time cannot move on between the two
  // reads below.
  bar->playButton()->setChecked(false);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(session().core().GetTime(), bar->frame() * TICKS_PER_FRAME);
}

TEST_F(TimeAndExportTest, ARangeWritesOneFileAFrameAndKeepsTheTime) {
  QTemporaryDir dir;
  // Frame 5 is neither end of the exported range, so a time left over from the export would show
  // in the last check.
  window().timeBar()->setFrame(5);
  const std::string out = dir.filePath("arm.obj").toStdString();
  const std::vector<scene::Node*> nodes = studio::exportedNodes(session());
  ASSERT_EQ(nodes, std::vector<scene::Node*>{session().scene().findNode("Arm")}) << "the bound mesh";
  std::string error;
  const std::vector<std::string> written = studio::exportFrames(session(), {nodes, out, 0, 30, true}, error);
  // Both ends count: frames 0 to 30 make 31 files, each with a four-digit number before the
  // extension.
  ASSERT_EQ(written.size(), 31u) << error;
  EXPECT_EQ(written.front(), dir.filePath("arm_0000.obj").toStdString());
  EXPECT_EQ(written.back(), dir.filePath("arm_0030.obj").toStdString());
  EXPECT_NE(contents(written.front()), contents(written.back())) << "the arm bends between the frames";
  EXPECT_EQ(session().core().GetTime(), 5 * TICKS_PER_FRAME);
}

TEST_F(TimeAndExportTest, OneFrameGoesToTheNameAsGiven) {
  QTemporaryDir dir;
  const std::string out = dir.filePath("now.obj").toStdString();
  std::string error;
  const std::vector<std::string> written =
      studio::exportFrames(session(), {studio::exportedNodes(session()), out, 30, 30, false}, error);
  ASSERT_EQ(written, std::vector<std::string>{out}) << error;
  const std::string range = dir.filePath("range.obj").toStdString();
  // The same single frame, now with the last field true: the name gains _0030 although first and
  // last are equal, and the contents must match.
  studio::exportFrames(session(), {studio::exportedNodes(session()), range, 30, 30, true}, error);
  EXPECT_EQ(contents(out), contents(dir.filePath("range_0030.obj").toStdString()));
}

TEST_F(TimeAndExportTest, RefusedExportsWriteNothing) {
  QTemporaryDir dir;
  scene::Node* arm = session().scene().findNode("Arm");
  // A null error means that the wording is not compared; some message is still required.
  struct Case {
    studio::FrameExport what;
    const char* error;
  };
  const Case cases[] = {
      {{{}, dir.filePath("a.obj").toStdString(), 0, 0, false},
       "there is no mesh to export: select a mesh or bind one to a skeleton object"},
      {{{arm}, dir.filePath("a.stl").toStdString(), 0, 0, false}, nullptr},
      {{{arm}, dir.filePath("a.obj").toStdString(), 5, 4, true}, "the last frame comes before the first"},
      {{{session().scene().findNode("Skeleton")}, dir.filePath("a.obj").toStdString(), 0, 2, true}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what.path);
    // Fresh for each case, so an earlier message cannot satisfy the checks.
    std::string error;
    EXPECT_TRUE(studio::exportFrames(session(), c.what, error).empty());
    if (c.error) {
      EXPECT_EQ(error, c.error);
    }
    EXPECT_FALSE(error.empty());
    // The cases share one directory, so each check also covers the cases before it.
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "no file is left";
  }
}

TEST_F(TimeAndExportTest, TheSelectedMeshIsExportedRatherThanTheBoundOnes) {
  scene::Node* tip = session().scene().findNode("Tip");
  // Selecting a node without a mesh falls back to the bound mesh, which is Arm.
  session().select(tip);
  EXPECT_EQ(studio::exportedNodes(session()), std::vector<scene::Node*>{session().scene().findNode("Arm")})
      << "a bone object shows no mesh";
  scene::Node* arm = session().scene().findNode("Arm");
  session().select(arm);
  EXPECT_EQ(studio::exportedNodes(session()), std::vector<scene::Node*>{arm});
}

}  // namespace
}  // namespace studio_test
