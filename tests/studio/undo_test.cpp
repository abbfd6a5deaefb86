// Undo and redo over every kind of change: each step, undone, gives the scene
// file's bytes from before it and, redone, those from after it; the Edit
// menu names the step; the history's memory bound drops the oldest steps and
// says so.
#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "scene/files/scenefile.h"
#include "scene/graph/world_mesh.h"
#include "scene/view/scene_drawing.h"
#include "studio/command_panel_widget.h"
#include "studio/editor_window_fixture.h"
#include "studio/gizmo.h"
#include "studio/pick_by_name_dialog.h"
#include "studio/pose_tools.h"
#include "studio/scene_history.h"
#include "studio/scene_list.h"
#include "studio/time_bar.h"
#include "studio/transform_panel.h"
#include "studio/viewport_widget.h"

namespace studio_test {
namespace {

using studio::TransformPanel;

constexpr int SELECT_ALL_VERTICES = 1057, RESET_EXCLUSION = 1072;

// Public, so that the table's steps can reach the window and the editor through it.
class UndoTest : public EditorWindowTest {
 public:
  using EditorWindowTest::click;
  using EditorWindowTest::openEditor;
  using EditorWindowTest::tool;
  using StudioTest::answerModal;
  using StudioTest::rollupControl;
  using StudioTest::session;
  using StudioTest::typeIntoRollup;
  using StudioTest::window;
  using StudioTest::windows;
  // Encodes the scene in memory as it would be written to a file, which makes two states
  // comparable byte by byte. A failed encoding is recorded as a test failure and gives no bytes.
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
    // Goes through the tree instead of setting the session's selection directly, so the list's own
    // link to the session is used. The next line makes sure the choice arrived there.
    list->tree()->setCurrentItem(list->itemOf(node));
    ASSERT_TRUE(session().selected() && std::string(session().selected()->GetName()) == name);
  }
  // Clicks the rollup's button and confirms the first row of the pick dialog
  // it opens; false without the button or the dialog.
  bool pickFirstRowAfter(int button) {
    // A missing control or one that is no button gives null, and the call ends with false before
    // any dialog is waited for. The click itself doesn't return while the modal dialog is open, so
    // the answer comes from the timer inside answerModal. The list's selection is cleared first,
    // leaving row 0 as the only one confirmed.
    auto* b = qobject_cast<QPushButton*>(rollupControl(button));
    return b && answerModal<studio::PickByNameDialog>([&] { b->click(); }, [](studio::PickByNameDialog* d) {
             d->list()->clearSelection();
             d->list()->item(0)->setSelected(true);
             d->confirmButton()->click();
           });
  }
  // The editor open with every bone selected and, the mesh drawn, every vertex.
  void editorWithAllSelected() {
    openEditor();
    ASSERT_NE(editor, nullptr);
    click(SELECT_ALL_BONES);
    // This button is a toggle, so it is clicked only when it is off; a click on a checked one
    // would turn the mesh off again just before the vertices are selected.
    if (!tool(DRAW_MESH)->isChecked()) click(DRAW_MESH);
    click(SELECT_ALL_VERTICES);
  }
  // Types text into a field of the Transform panel and presses Enter.
  void typeIntoPanel(TransformPanel::Part part, int axis, const char* text) {
    QDoubleSpinBox* field = window().poseTools()->transformPanel()->field(part, axis);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  // A point of the viewport where a click picks the node.
  QPoint pointOn(const char* name) {
    scene::Node* node = session().scene().findNode(name);
    scene::Viewport& view = window().viewport()->viewport();
    // Tries the node's pivot first and then each vertex of its mesh, all at frame 0, and takes the
    // first whose pixel the scene's own picking gives to this node. A pivot alone is not enough:
    // it may lie off the mesh or behind another node, and the click would then pick something else
    // or nothing.
    std::vector<Point3> points{node->GetNodeTM(0).GetTrans()};
    const Mesh mesh = scene::worldMesh(node, 0);
    for (int i = 0; i < mesh.getNumVerts(); ++i) points.push_back(mesh.getVert(i));
    for (const Point3& p : points) {
      const QPoint at = screen(view, p);
      if (scene::nodeAt(session().scene(), view, 0, IPoint2{at.x(), at.y()}) == node) return at;
    }
    ADD_FAILURE() << "no point of " << name << " picks it";
    return {};
  }
  // A drag in the viewport from one point to another.
  void drag(QPoint from, QPoint to) {
    QWidget* view = window().viewport();
    // The move goes by way of the midpoint, so the view gets an intermediate position between
    // press and release. A drag from (100, 50) to (140, 70) passes (120, 60).
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, (from + to) / 2);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
  }
};

// The arm not bound to its skeleton.
std::string armNotBound() {
  // The binding is what a node keeps under its warps, so these are removed from all nodes while
  // the skeleton object stays. The file is still called arm.json, in a folder of its own, because
  // the step test expects the window title to begin with that name.
  return editedArmScene("not_bound/arm.json", [](nlohmann::json& scene) {
    for (nlohmann::json& node : scene["nodes"]) node.erase("warps");
  });
}

// The arm whose skeleton has no bound node yet.
std::string armWithoutBoundNode() {
  return editedArmScene("unbound/arm.json", [](nlohmann::json& scene) {
    for (nlohmann::json& node : scene["nodes"])
      if (node["object"]["type"] == "skelvane") node["object"]["boundNode"] = "";
  });
}

// One row of the table below. The action receives the fixture and the window as arguments because
// the table is built outside any test and can't capture them.
struct Step {
  const char* name;
  const char* select;  // chosen first; none for no choice
  std::function<void(UndoTest&, studio::MainWindow&)> act;
  const char* undoText;
  // What is done before the choice, on the arm scene; its steps are not the step's.
  std::function<void(UndoTest&)> prepare = {};
};

class EveryStep : public UndoTest, public ::testing::WithParamInterface<Step> {};

TEST_P(EveryStep, UndoGivesTheBytesFromBeforeAndRedoThoseFromAfter) {
  const Step& step = GetParam();
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  // Preparation comes before the first bytes are taken, so that its effects belong to the state
  // undo has to restore. An assertion that fails inside it leaves only that function, so the test
  // asks for fatal failures itself and stops.
  if (step.prepare) step.prepare(*this);
  ASSERT_FALSE(HasFatalFailure());
  if (step.select) choose(step.select);
  const std::vector<uint8_t> before = fileBytes();
  // Preparation may have taken steps of its own, so the count is compared with this one instead of
  // with zero. For the same reason an unavailable undo is expected only where nothing was
  // prepared.
  const size_t steps = window().history().history().steps();
  const QString title = window().windowTitle();
  if (!step.prepare) EXPECT_FALSE(window().undoAction()->isEnabled());
  step.act(*this, window());
  // Lets queued work from the action finish before the bytes after it are taken; a late change
  // would otherwise make the redo comparison fail.
  QApplication::processEvents();
  const std::vector<uint8_t> after = fileBytes();
  // Without this check an action that did nothing would pass the comparisons after it, since the
  // bytes before and after would be equal.
  ASSERT_NE(after, before) << "the step changed nothing";
  ASSERT_TRUE(window().undoAction()->isEnabled());
  EXPECT_EQ(window().history().history().steps(), steps + 1) << "one step";
  EXPECT_EQ(window().undoAction()->text(), step.undoText);
  EXPECT_TRUE(window().windowTitle().startsWith("arm.json* "));

  // Goes back, forward and back again. The last undo shows that redo leaves the history fit to
  // return to the same bytes. The title is compared too, so the mark for unsaved changes has to
  // vanish with the step when it was absent before.
  window().undoAction()->trigger();
  EXPECT_EQ(fileBytes(), before) << "undo";
  EXPECT_EQ(window().windowTitle(), title) << "back at the state before";
  if (!step.prepare) EXPECT_TRUE(title.startsWith("arm.json ")) << "back at the state of the file";
  EXPECT_EQ(window().redoAction()->text(), QString(step.undoText).replace("Undo", "Redo"));
  window().redoAction()->trigger();
  EXPECT_EQ(fileBytes(), after) << "redo";
  window().undoAction()->trigger();
  EXPECT_EQ(fileBytes(), before) << "undo after redo";
}

// Each row becomes a test of its own, named by the function at the end. GoogleTest needs these
// names unique and made of letters and digits, so a new row must keep to that. An assertion inside
// a row's action ends only that action; the test then goes on to compare the bytes.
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
             [](UndoTest& t, studio::MainWindow&) { ASSERT_TRUE(t.pickFirstRowAfter(ROLLUP_ASSIGN)); },
             "Undo Assign"},
        Step{"Create", nullptr,
             [](UndoTest&, studio::MainWindow& w) {
               // The button is found by the name the plug-in itself gives its class. Creating
               // takes a press, a move and a release in the viewport, and the whole drag has to
               // end up as a single step.
               QPushButton* create = w.commandPanel()->createButton(QString::fromUtf8(skeletonClass()->ClassName()));
               ASSERT_NE(create, nullptr);
               create->click();
               const QPoint at(w.viewport()->width() * 3 / 4, w.viewport()->height() * 3 / 4);
               QTest::mousePress(w.viewport(), Qt::LeftButton, {}, at);
               QTest::mouseMove(w.viewport(), at + QPoint(-20, 10));
               QTest::mouseRelease(w.viewport(), Qt::LeftButton, {}, at + QPoint(-20, 10));
             },
             "Undo Create 'Skelvane'"},
        Step{"RenameF2", "Elbow",
             [](UndoTest&, studio::MainWindow& w) {
               QTest::keyClick(w.sceneList()->tree(), Qt::Key_F2);
               auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
               ASSERT_NE(editor, nullptr) << "F2 opened no editor";
               editor->selectAll();
               QTest::keyClicks(editor, "Forearm");
               QTest::keyClick(editor, Qt::Key_Return);
             },
             "Undo Rename 'Elbow'"},
        Step{"Bind", "Arm",
             [](UndoTest& t, studio::MainWindow& w) {
               // The first click picks the node to bind and the second the skeleton to bind it to.
               // Each point is looked up just before its click, so that it fits the view as it
               // then is.
               w.startBind();
               QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, t.pointOn("Arm"));
               QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, t.pointOn("Skeleton"));
             },
             "Undo Bind 'Arm' to 'Skeleton'",
             [](UndoTest& t) { ASSERT_TRUE(t.window().openScene(QString::fromStdString(armNotBound()))); }},
        Step{"BoundNode", "Skeleton",
             [](UndoTest& t, studio::MainWindow&) { ASSERT_TRUE(t.pickFirstRowAfter(ROLLUP_BOUND_NODE)); },
             "Undo Bound node",
             [](UndoTest& t) { ASSERT_TRUE(t.window().openScene(QString::fromStdString(armWithoutBoundNode()))); }},
        Step{"MoveTyped", "Tip",
             [](UndoTest& t, studio::MainWindow&) { t.typeIntoPanel(TransformPanel::Position, 2, "6"); }, "Undo Move"},
        Step{"GizmoRotate", "Skeleton",
             [](UndoTest& t, studio::MainWindow& w) {
               // On the ring about z, turned a little about it.
               scene::Viewport& view = w.viewport()->viewport();
               scene::Node* n = t.session().scene().findNode("Skeleton");
               const studio::GizmoFrame frame = studio::gizmoFrame(*n, 0);
               // Turns the gizmo's size in pixels into a length in the world at the pivot's
               // distance, so that the points below lie on the ring as it is drawn.
               const float length = studio::GIZMO_PIXELS * view.camera().worldPerPixel(frame.pivot);
               const Point3 u = frame.axes[0], v = frame.axes[1];
               // A point at 45 degrees on the ring about z: 0.7071 along each of the other two
               // axes is a distance of 1 from the pivot, in units of the ring's radius. The handle
               // index 2 checked next is the z axis.
               const QPoint from = screen(view, frame.pivot + u * (length * 0.7071f) + v * (length * 0.7071f));
               ASSERT_EQ(studio::gizmoHandleAt(view, frame, studio::GizmoMode::Rotate, {from.x(), from.y()}), 2);
               // The drag aims at the point 0.2 along the first axis and 1 along the second, about
               // 79 degrees round, and goes twice as far on the screen. The midpoint that drag
               // visits is thus that very point, and the turn leads on past it.
               t.drag(from, from + (screen(view, frame.pivot + u * (length * 0.2f) + v * length) - from) * 2);
             },
             "Undo Rotate", [](UndoTest& t) { t.window().poseTools()->modeAction(studio::GizmoMode::Rotate)->trigger(); }},
        Step{"SetKey", "Wrist", [](UndoTest&, studio::MainWindow& w) { QTest::keyClick(&w, Qt::Key_K); },
             "Undo Set Key", [](UndoTest& t) { t.window().timeBar()->setFrame(10); }},
        Step{"AutoKey", "Skeleton",
             [](UndoTest& t, studio::MainWindow&) { t.typeIntoPanel(TransformPanel::Position, 1, "3"); }, "Undo Move",
             [](UndoTest& t) {
               // Auto key is switched on and the frame set beforehand, so neither counts towards
               // the step. The typed move then happens at frame 20, and the step keeps the plain
               // name of a move.
               t.window().poseTools()->autoKeyAction()->setChecked(true);
               t.window().timeBar()->setFrame(20);
             }},
        Step{"EditorExclude", nullptr, [](UndoTest& t, studio::MainWindow&) { t.click(EXCLUDE); },
             "Undo Exclude selected vertices from selected bones", [](UndoTest& t) { t.editorWithAllSelected(); }},
        Step{"EditorResetExclusion", nullptr,
             [](UndoTest& t, studio::MainWindow&) {
               // Resetting asks first, and the click waits in that message box until Yes is
               // pressed. Requiring the answer to have happened also makes sure that the question
               // was put.
               ASSERT_TRUE(t.answerModal<QMessageBox>([&] { t.click(RESET_EXCLUSION); },
                                                      [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }));
             },
             "Undo Reset exclusion", [](UndoTest& t) { t.openEditor(); }}),
    [](const ::testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

TEST_F(UndoTest, UndoBringsADeletedNodeBackSelectedWithItsRollup) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  choose("Skeleton");
  window().action("Delete")->trigger();
  ASSERT_EQ(session().scene().findNode("Skeleton"), nullptr);
  window().undoAction()->trigger();
  // The node is searched for again instead of being kept from before the deletion, as a pointer to
  // the deleted one can't be relied on. It must come back as the selected node, with its object in
  // the panel and one rollup open.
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
  // Five steps of one take the field from 0 to 5 while the spinner is held. Only letting go makes
  // them a step, so a single undo goes from 5 straight back to 0.
  for (int i = 0; i < 5; ++i) windows().spinnerStepped(spinner, +1);
  EXPECT_FALSE(window().undoAction()->isEnabled()) << "no step while the spinner is held";
  windows().spinnerReleased(spinner);
  EXPECT_EQ(edit->text(), "5");
  EXPECT_EQ(window().history().history().steps(), 1u);
  window().undoAction()->trigger();
  // The field is looked up again, so that the check doesn't depend on the old widget having
  // survived the undo.
  EXPECT_EQ(qobject_cast<QLineEdit*>(rollupControl(ROLLUP_MASTER_FRAME_EDIT))->text(), "0");
}

// Pressing a button in the rollup is not a step in itself. Where the scene stays the same, undo
// must stay unavailable and the title unmarked, or the user would be asked to save nothing.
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
  // Hiding Arm was undone and could still have been redone until Elbow was frozen. The new step
  // takes its place, so one undo empties the history, and the hiding can't be reached in either
  // direction.
  EXPECT_FALSE(window().redoAction()->isEnabled());
  EXPECT_EQ(window().undoAction()->text(), "Undo Freeze 'Elbow'");
  window().undoAction()->trigger();
  EXPECT_FALSE(window().undoAction()->isEnabled());
}

// States of 1000 bytes each in a history of 4500 bytes: the saved state
// counts too, so three states fit beside it.
TEST(HistoryBound, TheOldestStepsGoFirstToKeepTheMemoryBound) {
  // With the saved state, the starting state and two steps the history holds 4000 bytes of states.
  // The third step would make it 5000, over the 4500 allowed, so the starting state goes and 4000
  // remain. States 1, 2 and 3 are then left, which is two steps between them.
  studio::History h(4500, 100);
  h.reset(std::vector<uint8_t>(1000, 0), {});
  for (uint8_t i = 1; i <= 2; ++i) EXPECT_EQ(h.add("step", std::vector<uint8_t>(1000, i), {}, {}).dropped, 0u);
  const studio::History::Added third = h.add("third", std::vector<uint8_t>(1000, 3), {}, {});
  EXPECT_TRUE(third.added);
  EXPECT_EQ(third.dropped, 1u);
  EXPECT_LE(h.memory(), 4500u);
  EXPECT_EQ(h.steps(), 2u);
  h.undo();
  // The first undo gave state 2 and this one gives state 1. Each state is filled with its own
  // number, so the comparison tells exactly which one came back.
  EXPECT_EQ(h.undo().state, std::vector<uint8_t>(1000, 1)) << "the state after the first step is the oldest left";
  EXPECT_FALSE(h.canUndo());
}

TEST(HistoryBound, TheStepCountIsBoundToo) {
  // The memory bound is far too large to matter here, so only the limit of three steps acts: of
  // five steps the two oldest go. The scene still counts as modified although the state it started
  // from can no longer be reached by undo.
  studio::History h(size_t(1) << 30, 3);
  h.reset({0}, {});
  for (uint8_t i = 1; i <= 5; ++i) (void)h.add("step", {i}, {}, {});
  EXPECT_EQ(h.steps(), 3u);
  EXPECT_TRUE(h.modified());
}

TEST_F(UndoTest, TheStatusBarSaysWhenOldStepsWereDropped) {
  ASSERT_TRUE(window().openScene(ARM_SCENE));
  // The bound is taken from the scene's real size, as 4.5 times its bytes, so the test holds when
  // the example file changes. Saved state, starting state and two steps need about 4, and the
  // third step goes over. The half left over allows for small differences in size between the
  // states.
  const size_t size = fileBytes().size();
  // Room for the saved state and three more.
  studio::SceneHistory history(session(), studio::History(size * 9 / 2, 100));
  QSignalSpy said(&history, &studio::SceneHistory::message);
  for (const char* name : {"Arm", "Elbow", "Wrist"}) {
    session().select(session().scene().findNode(name));
    // The change is made on the node directly and the step taken by hand, so this history,
    // separate from the window's own, gets exactly three steps. Only the third may give the
    // message, which is why one signal is expected and two steps remain.
    session().scene().findNode(name)->Hide(true);
    history.takeStep(std::string("Hide ") + name);
  }
  ASSERT_EQ(said.count(), 1);
  EXPECT_EQ(said.at(0).at(0).toString(), "Undo history full: the oldest step was dropped.");
  EXPECT_EQ(history.history().steps(), 2u);
}

}  // namespace
}  // namespace studio_test
