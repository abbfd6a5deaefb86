// Undo and redo over every kind of change: each step, undone, gives the scene
// file's bytes from before it and, redone, those from after it; the Edit
// menu names the step; the history's memory bound drops the oldest steps and
// says so.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "scene/files/scenefile.h"
#include "studio/command_panel_widget.h"
#include "studio/pick_by_name_dialog.h"
#include "studio/scene_history.h"
#include "studio/scene_list.h"
#include "studio/studio_fixture.h"
#include "studio/viewport_widget.h"

namespace studio_test {
namespace {

// Public, so that the table's steps can reach the window through it.
class UndoTest : public StudioTest {
 public:
  using StudioTest::answerModal;
  using StudioTest::rollupControl;
  using StudioTest::typeIntoRollup;
  std::vector<uint8_t> fileBytes() {
    scene::Result<std::vector<uint8_t>> bytes = scene::encodeScene(session().scene());
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes ? *bytes : std::vector<uint8_t>{};
  }
  // Chooses the node's row in the list, as a click does.
  void choose(const char* name) {
    studio::SceneList* list = window().sceneList();
    scene::Node* node = session().scene().findNode(name);
    ASSERT_TRUE(node);
    list->tree()->setCurrentItem(list->itemOf(node));
    ASSERT_TRUE(session().selected() && std::string(session().selected()->GetName()) == name);
  }
};

struct Step {
  const char* name;
  const char* select;  // chosen first; none for no choice
  std::function<void(UndoTest&, studio::MainWindow&)> act;
  const char* undoText;
};

class EveryStep : public UndoTest, public ::testing::WithParamInterface<Step> {};

TEST_P(EveryStep, UndoGivesTheBytesFromBeforeAndRedoThoseFromAfter) {
  const Step& step = GetParam();
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  if (step.select) choose(step.select);
  const std::vector<uint8_t> before = fileBytes();
  EXPECT_FALSE(window().undoAction()->isEnabled());
  step.act(*this, window());
  QApplication::processEvents();
  const std::vector<uint8_t> after = fileBytes();
  ASSERT_NE(after, before) << "the step changed nothing";
  ASSERT_TRUE(window().undoAction()->isEnabled());
  EXPECT_EQ(window().undoAction()->text(), step.undoText);
  EXPECT_TRUE(window().windowTitle().startsWith("arm.json* "));

  window().undoAction()->trigger();
  EXPECT_EQ(fileBytes(), before) << "undo";
  EXPECT_TRUE(window().windowTitle().startsWith("arm.json ")) << "back at the state of the file";
  EXPECT_EQ(window().redoAction()->text(), QString(step.undoText).replace("Undo", "Redo"));
  window().redoAction()->trigger();
  EXPECT_EQ(fileBytes(), after) << "redo";
  window().undoAction()->trigger();
  EXPECT_EQ(fileBytes(), before) << "undo after redo";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EveryStep,
    ::testing::Values(
        Step{"Hide", "Arm", [](UndoTest&, studio::MainWindow& w) { w.sceneList()->button("Hide")->click(); },
             "Undo Hide 'Arm'"},
        Step{"Freeze", "Elbow", [](UndoTest&, studio::MainWindow& w) { w.sceneList()->button("Freeze")->click(); },
             "Undo Freeze 'Elbow'"},
        Step{"DeleteKey", "Skeleton",
             [](UndoTest&, studio::MainWindow& w) {
               QTest::keyClick(w.sceneList()->tree(), Qt::Key_Delete);
             },
             "Undo Delete 'Skeleton'"},
        Step{"DeleteButton", "Wrist", [](UndoTest&, studio::MainWindow& w) { w.sceneList()->button("Delete")->click(); },
             "Undo Delete 'Wrist'"},
        Step{"Unbind", "Arm", [](UndoTest&, studio::MainWindow& w) { w.unbindSelected(); }, "Undo Unbind 'Arm'"},
        Step{"TurnDeformationOff", "Skeleton",
             [](UndoTest& t, studio::MainWindow&) {
               auto* box = qobject_cast<QCheckBox*>(t.rollupControl(ROLLUP_TURN_OFF));
               ASSERT_NE(box, nullptr);
               box->click();
             },
             "Undo Turn Deformation Off"},
        Step{"MasterFrame", "Skeleton",
             [](UndoTest& t, studio::MainWindow&) { ASSERT_TRUE(t.typeIntoRollup(ROLLUP_MASTER_FRAME_EDIT, "20")); },
             "Undo Master frame"},
        Step{"AssignBones", "Skeleton",
             [](UndoTest& t, studio::MainWindow&) {
               auto* assign = qobject_cast<QPushButton*>(t.rollupControl(ROLLUP_ASSIGN));
               ASSERT_NE(assign, nullptr);
               ASSERT_TRUE(t.answerModal<studio::PickByNameDialog>([&] { assign->click(); },
                                                                   [](studio::PickByNameDialog* d) {
                                                                     d->list()->clearSelection();
                                                                     d->list()->item(0)->setSelected(true);
                                                                     d->confirmButton()->click();
                                                                   }));
             },
             "Undo Assign"}),
    [](const ::testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

TEST_F(UndoTest, UndoBringsADeletedNodeBackSelectedWithItsRollup) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  choose("Skeleton");
  window().action("Delete")->trigger();
  ASSERT_EQ(session().scene().findNode("Skeleton"), nullptr);
  window().undoAction()->trigger();
  scene::Node* skeleton = session().scene().findNode("Skeleton");
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(session().selected(), skeleton);
  EXPECT_EQ(window().commandPanel()->panel()->editedObject(), skeleton->GetObjectRef());
  EXPECT_EQ(window().commandPanel()->panel()->rollups().size(), 1u);
}

TEST_F(UndoTest, ASpinnersChangesUntilItIsLetGoAreOneStep) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  choose("Skeleton");
  auto* edit = qobject_cast<QLineEdit*>(rollupControl(ROLLUP_MASTER_FRAME_EDIT));
  ASSERT_NE(edit, nullptr);
  platform::Window spinner = windows().getDialogItem(window().commandPanel()->panel()->rollups()[0]->window(), ROLLUP_MASTER_FRAME_SPINNER);
  for (int i = 0; i < 5; ++i) windows().spinnerStepped(spinner, +1);
  EXPECT_FALSE(window().undoAction()->isEnabled()) << "no step while the spinner is held";
  windows().spinnerReleased(spinner);
  EXPECT_EQ(edit->text(), "5");
  EXPECT_EQ(window().history().history().steps(), 1u);
  window().undoAction()->trigger();
  EXPECT_EQ(qobject_cast<QLineEdit*>(rollupControl(ROLLUP_MASTER_FRAME_EDIT))->text(), "0");
}

TEST_F(UndoTest, ARollupCommandThatChangesNothingIsNoStep) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  choose("Skeleton");
  auto* refresh = qobject_cast<QPushButton*>(rollupControl(ROLLUP_REFRESH));
  ASSERT_NE(refresh, nullptr);
  refresh->click();
  EXPECT_FALSE(window().undoAction()->isEnabled());
  EXPECT_FALSE(window().windowTitle().contains('*'));
}

TEST_F(UndoTest, ANewStepDropsTheStepsUndone) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  choose("Arm");
  window().sceneList()->button("Hide")->click();
  window().undoAction()->trigger();
  choose("Elbow");
  window().sceneList()->button("Freeze")->click();
  EXPECT_FALSE(window().redoAction()->isEnabled());
  EXPECT_EQ(window().undoAction()->text(), "Undo Freeze 'Elbow'");
  window().undoAction()->trigger();
  EXPECT_FALSE(window().undoAction()->isEnabled());
}

// States of 1000 bytes each in a history of 4500 bytes: the saved state
// counts too, so three states fit beside it.
TEST(HistoryBound, TheOldestStepsGoFirstToKeepTheMemoryBound) {
  studio::History h(4500, 100);
  h.reset(std::vector<uint8_t>(1000, 0), {});
  for (uint8_t i = 1; i <= 2; ++i) EXPECT_EQ(h.add("step", std::vector<uint8_t>(1000, i), {}, {}).dropped, 0u);
  const studio::History::Added third = h.add("third", std::vector<uint8_t>(1000, 3), {}, {});
  EXPECT_TRUE(third.added);
  EXPECT_EQ(third.dropped, 1u);
  EXPECT_LE(h.memory(), 4500u);
  EXPECT_EQ(h.steps(), 2u);
  h.undo();
  EXPECT_EQ(h.undo().state, std::vector<uint8_t>(1000, 1)) << "the state after the first step is the oldest left";
  EXPECT_FALSE(h.canUndo());
}

TEST(HistoryBound, TheStepCountIsBoundToo) {
  studio::History h(size_t(1) << 30, 3);
  h.reset({0}, {});
  for (uint8_t i = 1; i <= 5; ++i) (void)h.add("step", {i}, {}, {});
  EXPECT_EQ(h.steps(), 3u);
  EXPECT_TRUE(h.modified());
}

TEST_F(UndoTest, TheStatusBarSaysWhenOldStepsWereDropped) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  const size_t size = fileBytes().size();
  // Room for the saved state and three more.
  studio::SceneHistory history(session(), studio::History(size * 9 / 2, 100));
  QSignalSpy said(&history, &studio::SceneHistory::message);
  for (const char* name : {"Arm", "Elbow", "Wrist"}) {
    session().select(session().scene().findNode(name));
    session().scene().findNode(name)->Hide(true);
    history.takeStep(std::string("Hide ") + name);
  }
  ASSERT_EQ(said.count(), 1);
  EXPECT_EQ(said.at(0).at(0).toString(), "Undo history full: the oldest step was dropped.");
  EXPECT_EQ(history.history().steps(), 2u);
}

}  // namespace
}  // namespace studio_test
