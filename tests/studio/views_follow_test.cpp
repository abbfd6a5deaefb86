// The views and the Modify panel always show the real state: a rollup
// parameter's change redraws the viewport at once, a reopened scene edits
// its selected node, a cancelled creation leaves the panel where it was, and
// the window's shortcuts work wherever the focus is.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "studio/command_panel_widget.h"
#include "studio/studio_fixture.h"
#include "studio/time_bar.h"
#include "studio/viewport_widget.h"

namespace studio_test {
namespace {

// Works the studio through its widgets and checks that viewport, panel and scene agree afterwards.
// Drawing is judged by copying the surface's pixels before and after a step and expecting a
// difference, so no reference picture is needed. One parameterised body covers several ways of
// changing a rollup parameter, each a function that receives the fixture; such functions are not
// members, hence the inherited helpers made public here. The remaining tests go through reopening,
// cancelling and key presses one by one.
class ViewsFollowTest : public StudioTest {
 public:
  using StudioTest::window;
  using StudioTest::windows;
  using StudioTest::rollupControl;
  using StudioTest::typeIntoRollup;
  // Copies the picture row by row, taking width pixels and skipping what the stride adds. With
  // width 100 and stride 128, row 2 starts at pixel 256 and gives 100 pixels, so padding can't
  // make two pictures differ.
  std::vector<platform::Colour> pixels() {
    const platform::Surface& s = window().viewport()->viewport().surface();
    std::vector<platform::Colour> all;
    for (int y = 0; y < s.height(); ++y)
      all.insert(all.end(), s.pixels() + y * s.stride(), s.pixels() + y * s.stride() + s.width());
    return all;
  }
};

struct ParameterChange {
  const char* name;
  // Runs after the Skeleton's rollup is on show, and makes one change through its controls.
  std::function<void(ViewsFollowTest&)> change;
};

class ParameterChanges : public ViewsFollowTest, public ::testing::WithParamInterface<ParameterChange> {};

TEST_P(ParameterChanges, RedrawTheBentArmAtOnce) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  // The changes alter how the arm is deformed, so it must be bent at this frame for them to show
  // in the pixels.
  window().timeBar()->slider()->setValue(30);
  session().select(session().scene().findNode("Skeleton"));
  // Puts the selected node's rollup in the panel; the change functions look their controls up
  // there.
  window().commandPanel()->editSelection();
  // Lets repaints still pending from the slider and the selection finish first; otherwise one of
  // them could alter the picture later and pass for the parameter's effect.
  QApplication::processEvents();
  const std::vector<platform::Colour> bent = pixels();
  GetParam().change(*this);
  QApplication::processEvents();
  EXPECT_NE(pixels(), bent) << "the viewport still shows the arm as it was";
}

INSTANTIATE_TEST_SUITE_P(Rollup, ParameterChanges,
                         ::testing::Values(ParameterChange{"TurnDeformationOff",
                                                           [](ViewsFollowTest& t) {
                                                             // The cast gives null if the control is not a check
                                                             // box. A failed ASSERT leaves just this lambda, and
                                                             // the test body goes on to its comparison.
                                                             auto* box = qobject_cast<QCheckBox*>(t.rollupControl(ROLLUP_TURN_OFF));
                                                             ASSERT_NE(box, nullptr);
                                                             box->click();
                                                           }},
                                           ParameterChange{"MasterFrame",
                                                           [](ViewsFollowTest& t) {
                                                             ASSERT_TRUE(t.typeIntoRollup(ROLLUP_MASTER_FRAME_EDIT, "20"));
                                                           }},
                                           // Still held: no command is over, yet the views follow.
                                           ParameterChange{"MasterFrameSpinnerHeld",
                                                           [](ViewsFollowTest& t) {
                                                             platform::Window spinner = t.windows().getDialogItem(
                                                                 t.window().commandPanel()->panel()->rollups()[0]->window(),
                                                                 ROLLUP_MASTER_FRAME_SPINNER);
                                                             for (int i = 0; i < 20; ++i) t.windows().spinnerStepped(spinner, +1);
                                                           }}),
                         [](const ::testing::TestParamInfo<ParameterChange>& info) { return std::string(info.param.name); });

TEST_F(ViewsFollowTest, ASceneSavedWithTheSkeletonSelectedOpensWithItsRollup) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  // Selected before saving, so that the selection can travel with the file.
  session().select(session().scene().findNode("Skeleton"));
  QTemporaryDir dir;
  std::string error;
  ASSERT_TRUE(session().save(dir.filePath("selected.svs").toStdString(), error)) << error;
  // editSelection is not called after this, so opening the scene must itself fill the panel.
  ASSERT_TRUE(window().openScene(dir.filePath("selected.svs")));
  // Stops the test here if nothing is selected, as the next line dereferences the node.
  ASSERT_NE(session().selected(), nullptr);
  EXPECT_EQ(window().commandPanel()->panel()->editedObject(), session().selected()->GetObjectRef());
  EXPECT_EQ(window().commandPanel()->panel()->rollups().size(), 1u);
}

TEST_F(ViewsFollowTest, CancellingACreationWithTheRightButtonKeepsTheCreateTab) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  session().select(session().scene().findNode("Arm"));
  QPushButton* create = window().commandPanel()->createButton(QString::fromUtf8(skeletonClass()->ClassName()));
  ASSERT_NE(create, nullptr);
  window().commandPanel()->setCurrentIndex(window().commandPanel()->createTab());
  create->click();
  // The right button comes before any left press, and a left press is what would make the node.
  QTest::mouseClick(window().viewport(), Qt::RightButton, {}, QPoint(50, 50));
  EXPECT_FALSE(window().viewport()->creating());
  // A completed creation moves to the Modify tab; a cancelled one must not.
  EXPECT_EQ(window().commandPanel()->currentIndex(), window().commandPanel()->createTab());
  EXPECT_FALSE(create->isChecked());
}

TEST_F(ViewsFollowTest, ShortcutsWorkWithTheFocusOnThePlayButton) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  window().activateWindow();
  // Without an active window there may be no focus widget to send the keys to.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  QToolButton* play = window().timeBar()->playButton();
  play->setFocus();
  play->click();
  play->click();
  // Z fits the scene in the viewport, from wherever the camera was.
  window().viewport()->viewport().camera().zoom(8);
  // Draws the zoomed view before it is copied. Otherwise the copy could show the older camera, and
  // a late redraw would look like the work of the Z key.
  window().viewport()->redraw();
  const std::vector<platform::Colour> zoomed = pixels();
  // Sent to the widget that has the focus rather than to the window, so the shortcut must get
  // through from there. The pixels are read straight afterwards, with no events processed in
  // between by the test.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
  EXPECT_NE(pixels(), zoomed);
  session().select(session().scene().findNode("Tip"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(session().scene().findNode("Tip"), nullptr);
}

}  // namespace
}  // namespace studio_test
