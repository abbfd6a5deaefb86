// Posing in the studio: selecting several nodes with the mouse, dragging the
// gizmo's handles, typing into the Transform panel, and keying with K and
// Auto Key, read back from the nodes' controllers and from the saved scene.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <set>

#include "common/scene_io.h"
#include "scene/graph/world_mesh.h"
#include "scene/view/scene_drawing.h"
#include "studio/gizmo.h"
#include "studio/local_pose.h"
#include "studio/pose_tools.h"
#include "studio/studio_fixture.h"
#include "studio/time_bar.h"
#include "studio/transform_panel.h"
#include "studio/viewport_widget.h"

namespace studio_test {
namespace {

using studio::GizmoMode;
using studio::TransformPanel;

constexpr const char* ARM = SKELVANE_EXAMPLES "/arm.json";

// Opens the arm for each test and records the name of every change the session reports, so tests
// can check how many changes an action made as well as what it did.
class PosingTest : public StudioTest {
 protected:
  // The base class's set-up comes first because the window is needed here. The hook is set after
  // the scene is opened, so the list holds only what the test itself causes.
  void SetUp() override {
    StudioTest::SetUp();
    ASSERT_TRUE(window().openScene(ARM));
    session().changed = [this](const std::string& what) { changes.push_back(what); };
  }
  scene::Node* node(const char* name) { return session().scene().findNode(name); }
  studio::PoseTools& tools() { return *window().poseTools(); }
  TransformPanel& panel() { return *tools().transformPanel(); }
  studio::ViewportWidget* vw() { return window().viewport(); }
  scene::Viewport& view() { return vw()->viewport(); }
  TimeValue now() { return session().core().GetTime(); }

  // Types text into a field of the Transform panel and presses Enter.
  void type(QWidget* field, const QString& text) {
    // Goes through real key events, so the field's own parsing and commit code runs. Selecting the
    // old content makes the typed text replace it, where it would otherwise be inserted into it.
    field->setFocus();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(field)) spin->selectAll();
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
    QTest::keyClicks(field, text);
    // Return commits the value; the tests check the result only after that.
    QTest::keyClick(field, Qt::Key_Return);
  }
  void goToFrame(int f) { window().timeBar()->setFrame(f); }

  std::vector<std::string> changes;
};

TEST_F(PosingTest, ShiftAddsAndCtrlTogglesWhatAClickSelects) {
  // The bones only: the arm's mesh lies over them.
  node("Arm")->Hide(true);
  // The hiding is done on the node directly, so the view is asked to redraw before anything is
  // clicked in it.
  session().redraw();
  // On the tip of the bone's marker along its x axis, away from the links between bones.
  auto click = [&](const char* name, Qt::KeyboardModifiers keys) {
    // With the scale removed the matrix rows have length one, so the first row times h is a step
    // of exactly h world units along the bone's x axis.
    Matrix3 tm = node(name)->GetNodeTM(now());
    tm.NoScale();
    // Turns the marker's size in pixels into world units at the bone's distance from the camera,
    // so the click lands on the marker's tip whatever the zoom.
    const float h = scene::HELPER_MARKER_PIXELS * view().camera().worldPerPixel(tm.GetTrans());
    QTest::mouseClick(vw(), Qt::LeftButton, keys, screen(view(), tm.GetTrans() + tm.GetRow(0) * h));
  };
  // A set, because the order of the selection does not matter here; the primary node is checked
  // separately.
  auto selectedNames = [&] {
    std::set<std::string> names;
    for (scene::Node* n : session().selection()) names.insert(n->name());
    return names;
  };
  struct Step {
    const char* node;
    Qt::KeyboardModifiers keys;
    std::set<std::string> selection;
    const char* primary;
  };
  const Step steps[] = {
      {"Shoulder", Qt::NoModifier, {"Shoulder"}, "Shoulder"},
      {"Wrist", Qt::ShiftModifier, {"Shoulder", "Wrist"}, "Wrist"},
      {"Tip", Qt::ControlModifier, {"Shoulder", "Wrist", "Tip"}, "Tip"},
      {"Shoulder", Qt::ControlModifier, {"Wrist", "Tip"}, "Tip"},
      {"Wrist", Qt::ShiftModifier, {"Wrist", "Tip"}, "Wrist"},
      {"Elbow", Qt::NoModifier, {"Elbow"}, "Elbow"},
  };
  // The steps run on one selection, each starting from what the last one left. Ctrl on Shoulder
  // takes it out and Tip stays primary; Shift on Wrist, already selected, changes no membership
  // but makes Wrist primary.
  for (const Step& s : steps) {
    click(s.node, s.keys);
    EXPECT_EQ(selectedNames(), s.selection) << "after clicking " << s.node;
    // Must hold before the name is read through the pointer.
    ASSERT_NE(session().selected(), nullptr);
    EXPECT_EQ(session().selected()->name(), s.primary);
    EXPECT_EQ(panel().nameField()->text().toStdString(), s.primary) << "the panel follows the primary node";
  }
  // Shift or Ctrl on empty space keeps the selection; a plain click there clears it.
  const QPoint empty(5, 5);
  QTest::mouseClick(vw(), Qt::LeftButton, Qt::ShiftModifier, empty);
  EXPECT_EQ(selectedNames(), std::set<std::string>{"Elbow"});
  QTest::mouseClick(vw(), Qt::LeftButton, Qt::NoModifier, empty);
  EXPECT_TRUE(selectedNames().empty());
  // With nothing selected there is no node to edit, so the whole panel is disabled.
  EXPECT_FALSE(panel().isEnabled());
}

// The axis, 0 to 2 for x to z, picks the gizmo's handle and also the matrix row or component that
// may change.
struct DragCase {
  const char* name;
  GizmoMode mode;
  int axis;
};

// The base fixture is not parameterized itself, so the parameter interface is added beside it.
class GizmoDragTest : public PosingTest, public ::testing::WithParamInterface<DragCase> {};

// The skeleton object's node stands unturned at (4, 0, 0), so its own axes
// are the world's; a drag along a handle's screen direction changes that
// axis of its transformation only.
TEST_P(GizmoDragTest, ADragOnAHandleChangesThatAxisOnly) {
  const DragCase& c = GetParam();
  scene::Node* n = node("Skeleton");
  session().select(n);
  tools().modeAction(c.mode)->trigger();
  const Matrix3 before = n->GetNodeTM(now());
  // Taken before the drag, as the grab points must lie on the handles where they stand when the
  // button goes down.
  const studio::GizmoFrame frame = studio::gizmoFrame(*n, now());
  // The handle's length in world units: its fixed size in pixels scaled by what one pixel covers
  // at the pivot.
  const float length = studio::GIZMO_PIXELS * view().camera().worldPerPixel(frame.pivot);
  // Where to grab: along the handle, or on the ring a quarter turn round.
  const Point3 u = frame.axes[(c.axis + 1) % 3], v = frame.axes[(c.axis + 2) % 3];
  // On the ring the point is 0.7071 of the length along both u and v, which is 45 degrees round
  // and at full radius, since 0.7071 squared twice is 1. For the straight handles it is 60 percent
  // of the way out.
  const Point3 grab = c.mode == GizmoMode::Rotate ? frame.pivot + u * (length * 0.7071f) + v * (length * 0.7071f)
                                                  : frame.pivot + frame.axes[c.axis] * (length * 0.6f);
  // The point to drag towards: about 79 degrees round the ring, from 0.2 along u and 1 along v, so
  // roughly 34 degrees further from u to v. On a straight handle it is further out along the same
  // axis.
  const Point3 onward = c.mode == GizmoMode::Rotate ? frame.pivot + u * (length * 0.2f) + v * length
                                                    : frame.pivot + frame.axes[c.axis] * (length * 0.9f);
  const QPoint from = screen(view(), grab);
  // Doubling the step on screen makes the change large enough to stand clear of rounding to whole
  // pixels.
  const QPoint to = from + (screen(view(), onward) - from) * 2;
  // Confirms that the press will land on the intended handle. Without this a miss would orbit the
  // camera, and the later failures would mislead.
  ASSERT_EQ(studio::gizmoHandleAt(view(), frame, c.mode, {from.x(), from.y()}), c.axis);

  QTest::mousePress(vw(), Qt::LeftButton, {}, from);
  QTest::mouseMove(vw(), (from + to) / 2);
  // Read with the button still down, to show that the node changes before the release.
  const Matrix3 midway = n->GetNodeTM(now());
  QTest::mouseMove(vw(), to);
  QTest::mouseRelease(vw(), Qt::LeftButton, {}, to);
  const Matrix3 after = n->GetNodeTM(now());

  EXPECT_FALSE(midway == before) << "the node follows the drag live";
  // Indexed by the mode's numeric value, so the order of these names must match that of the enum.
  const char* expected[] = {"", "Move", "Rotate", "Scale"};
  // Although the mouse moved twice, the drag is reported once.
  EXPECT_EQ(changes, std::vector<std::string>{expected[static_cast<int>(c.mode)]}) << "one drag, one change";
  const float eps = 1e-4f;
  switch (c.mode) {
    case GizmoMode::Move:
      for (int i = 0; i < 3; ++i) {
        if (i == c.axis)
          EXPECT_GT(after.GetTrans()[i] - before.GetTrans()[i], 0.1f);
        else
          EXPECT_NEAR(after.GetTrans()[i], before.GetTrans()[i], eps) << "axis " << i;
      }
      break;
    case GizmoMode::Rotate:
      // A turn about an axis leaves that axis's row as it was, while the next row must swing away.
      EXPECT_NEAR(Length(after.GetRow(c.axis) - before.GetRow(c.axis)), 0, eps) << "the axis turned about stays";
      EXPECT_GT(Length(after.GetRow((c.axis + 1) % 3) - before.GetRow((c.axis + 1) % 3)), 0.05f);
      // Turned from u towards v: the positive way about the axis.
      EXPECT_GT(DotProd(after.GetRow((c.axis + 1) % 3), before.GetRow((c.axis + 2) % 3)), 0.05f);
      EXPECT_NEAR(Length(after.GetTrans() - before.GetTrans()), 0, eps);
      break;
    case GizmoMode::Scale:
      for (int i = 0; i < 3; ++i) {
        // The length of a matrix row is the scale along that axis, so only the dragged row may
        // grow.
        if (i == c.axis)
          EXPECT_GT(after.GetRow(i).Length(), before.GetRow(i).Length() + 0.1f);
        else
          EXPECT_NEAR(after.GetRow(i).Length(), before.GetRow(i).Length(), eps) << "axis " << i;
      }
      break;
    // None of the cases uses this mode; it is listed so that the switch covers it.
    case GizmoMode::Select:
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Handles, GizmoDragTest,
                         ::testing::Values(DragCase{"MoveX", GizmoMode::Move, 0}, DragCase{"MoveY", GizmoMode::Move, 1},
                                           DragCase{"MoveZ", GizmoMode::Move, 2},
                                           DragCase{"RotateX", GizmoMode::Rotate, 0},
                                           DragCase{"RotateZ", GizmoMode::Rotate, 2},
                                           DragCase{"ScaleY", GizmoMode::Scale, 1}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// First a press away from the gizmo, which turns the camera and leaves the node alone, then a drag
// on the x handle that is cancelled halfway.
TEST_F(PosingTest, ADragOffTheHandlesOrbitsAndEscapePutsADragBack) {
  scene::Node* n = node("Skeleton");
  session().select(n);
  tools().modeAction(GizmoMode::Move)->trigger();
  const Matrix3 before = n->GetNodeTM(now());
  const float yaw = view().camera().yaw();
  QTest::mousePress(vw(), Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseMove(vw(), QPoint(80, 40));
  QTest::mouseRelease(vw(), Qt::LeftButton, {}, QPoint(80, 40));
  EXPECT_NE(view().camera().yaw(), yaw);
  EXPECT_TRUE(n->GetNodeTM(now()) == before);

  // Computed after the orbit, because the camera has moved and the handles now stand elsewhere on
  // the screen.
  const studio::GizmoFrame frame = studio::gizmoFrame(*n, now());
  const float length = studio::GIZMO_PIXELS * view().camera().worldPerPixel(frame.pivot);
  const QPoint from = screen(view(), frame.pivot + frame.axes[0] * (length * 0.6f));
  QTest::mousePress(vw(), Qt::LeftButton, {}, from);
  QTest::mouseMove(vw(), from + QPoint(40, 0));
  QTest::mouseMove(vw(), from + QPoint(60, 5));
  // The node must really have moved, or the check after Escape would prove nothing.
  EXPECT_FALSE(n->GetNodeTM(now()) == before);
  QTest::keyClick(vw(), Qt::Key_Escape);
  // The button comes up only after Escape; this late release must not bring the cancelled drag
  // back.
  QTest::mouseRelease(vw(), Qt::LeftButton, {}, from + QPoint(60, 5));
  // Exact equality, with no tolerance: the old transformation is put back, not worked out again.
  EXPECT_TRUE(n->GetNodeTM(now()) == before);
  EXPECT_TRUE(n->controller().isStatic()) << "nothing of the drag is kept";
  EXPECT_TRUE(changes.empty());
}

// The Elbow turned through the panel and keyed with K at frame 45: the
// studio's arm, and the arm deformed from the saved scene, match.
TEST_F(PosingTest, APanelRotationKeyedWithKDeformsTheSavedSceneTheSame) {
  goToFrame(45);
  scene::Node* arm = node("Arm");
  // Taken before the turn, to measure at the end how far the arm has bent.
  const Mesh unchanged = scene::worldMesh(arm, 45 * TICKS_PER_FRAME);
  session().select(node("Elbow"));
  // The selection is made in code, so the tools are told to take it up before anything is typed.
  // The other tests that type into the panel do the same.
  tools().follow();
  type(panel().field(TransformPanel::Rotation, 0), "80");
  EXPECT_EQ(changes, std::vector<std::string>{"Rotate"});
  QTest::keyClick(&window(), Qt::Key_K);
  // Typing and keying are two separate changes, reported in the order in which they were made.
  EXPECT_EQ(changes, (std::vector<std::string>{"Rotate", "Set Key"}));

  const scene::Controller& c = node("Elbow")->controller();
  // Looks for the key by time, as the Elbow may hold others and the place of the new one is not
  // fixed.
  const auto key = std::find_if(c.rotationKeys().begin(), c.rotationKeys().end(),
                                [](const scene::Key<Quat>& k) { return k.time == 45 * TICKS_PER_FRAME; });
  ASSERT_NE(key, c.rotationKeys().end());
  EXPECT_NEAR(studio::eulerDegrees(key->value).x, 80.0f, 1e-2f);
  // The panel must show the same angle as the key after K.
  EXPECT_NEAR(panel().field(TransformPanel::Rotation, 0)->value(), 80.0, 1e-2);

  QTemporaryDir dir;
  const std::string path = dir.filePath("posed.svs").toStdString();
  std::string error;
  ASSERT_TRUE(session().save(path, error)) << error;
  // Read with the shared scene reader, not through the session, so the result depends only on what
  // the file holds.
  scene::SceneLoad load = common::readScene(path, StudioEnvironment::plugins());
  ASSERT_TRUE(load) << load.error();
  const Mesh studioMesh = scene::worldMesh(arm, 45 * TICKS_PER_FRAME);
  const Mesh savedMesh = scene::worldMesh((*load)->findNode("Arm"), 45 * TICKS_PER_FRAME);
  // The vertices are compared by index below, so both meshes need the same count.
  ASSERT_EQ(savedMesh.getNumVerts(), studioMesh.getNumVerts());
  float differs = 0;
  for (int i = 0; i < studioMesh.getNumVerts(); ++i) {
    EXPECT_NEAR(Length(savedMesh.getVert(i) - studioMesh.getVert(i)), 0, 1e-4f) << "vertex " << i;
    differs = std::max(differs, Length(studioMesh.getVert(i) - unchanged.getVert(i)));
  }
  // Two equal but unbent meshes would pass the loop; this shows that the turn really reached the
  // arm.
  EXPECT_GT(differs, 0.5f) << "the turn bent the arm";
}

TEST_F(PosingTest, AutoKeyKeysEveryChangeAtTheCurrentFrame) {
  scene::Node* skeleton = node("Skeleton");
  // The test starts from a node without keys, so both keys found later come from the one typed
  // value.
  ASSERT_TRUE(skeleton->controller().isStatic());
  // Auto Key and the frame are set before the value is typed, since both decide how the change is
  // stored.
  tools().autoKeyAction()->setChecked(true);
  goToFrame(20);
  session().select(skeleton);
  tools().follow();
  type(panel().field(TransformPanel::Position, 1), "3");
  const scene::Controller& c = skeleton->controller();
  ASSERT_FALSE(c.isStatic());
  // Two keys for one edit: the first at frame 0 holds the old (4, 0, 0), the second at frame 20
  // holds (4, 3, 0), where only the typed y differs.
  ASSERT_EQ(c.positionKeys().size(), 2u);
  EXPECT_EQ(c.positionKeys()[0].time, 0);
  EXPECT_EQ(c.positionKeys()[0].value, Point3(4, 0, 0)) << "the pose before, kept at frame 0";
  EXPECT_EQ(c.positionKeys()[1].time, 20 * TICKS_PER_FRAME);
  EXPECT_EQ(c.positionKeys()[1].value, Point3(4, 3, 0));
  EXPECT_TRUE(window().statusBar()->currentMessage().contains("Auto Key")) << window().statusBar()->currentMessage().toStdString();
  EXPECT_EQ(window().timeBar()->slider()->keyFrames(), (std::vector<int>{0, 20})) << "the new key shows on the slider";
}

// The wrist is turned between two of its rotation keys with Auto Key off. The change is stored as
// a key all the same, and the status bar tells the user.
TEST_F(PosingTest, WithoutAutoKeyAChangeBetweenKeysIsKeptAndSaidSo) {
  scene::Node* wrist = node("Wrist");
  goToFrame(30);
  session().select(wrist);
  tools().follow();
  type(panel().field(TransformPanel::Rotation, 0), "-20");
  const scene::Controller& c = wrist->controller();
  ASSERT_EQ(c.rotationKeys().size(), 3u);
  // The new key is the middle one of three, so a key on either side of it is still there.
  EXPECT_EQ(c.rotationKeys()[1].time, 30 * TICKS_PER_FRAME);
  // Leaving the frame and coming back makes the panel read the pose from the keys again, so a
  // value that lived only in the field would be lost here.
  goToFrame(31);
  goToFrame(30);
  EXPECT_NEAR(panel().field(TransformPanel::Rotation, 0)->value(), -20.0, 1e-2) << "the change outlives a change of time";
  EXPECT_TRUE(window().statusBar()->currentMessage().contains("Auto Key is off"))
      << window().statusBar()->currentMessage().toStdString();
}

TEST_F(PosingTest, ATypedValueGoesToEverySelectedNodeAndLeavesTheirOtherValues) {
  goToFrame(0);
  // Two nodes at different positions are selected, so copying a whole pose from one to the other
  // would show.
  session().setSelection({node("Skeleton"), node("Tip")});
  tools().follow();
  // Asks whether the label would show within the panel, which does not depend on the panel itself
  // being on screen.
  EXPECT_TRUE(panel().selectionLabel()->isVisibleTo(&panel()));
  type(panel().field(TransformPanel::Scale, 2), "2");
  EXPECT_EQ(changes, std::vector<std::string>{"Scale"}) << "one change for all the nodes";
  for (const char* name : {"Skeleton", "Tip"}) {
    const studio::LocalPose pose = studio::poseAt(*node(name), 0);
    // Only z was typed, so z becomes 2 on both nodes, x stays 1, and each keeps its own position.
    EXPECT_NEAR(pose.scale.z, 2.0f, 1e-5f) << name;
    EXPECT_NEAR(pose.scale.x, 1.0f, 1e-5f) << name;
  }
  EXPECT_EQ(studio::poseAt(*node("Skeleton"), 0).position, Point3(4, 0, 0));
  EXPECT_EQ(studio::poseAt(*node("Tip"), 0).position, Point3(0, 0, 5));
}

// The first name is free and is taken over as one change, reported under the old name. The second
// belongs to another node, so the rename is refused, the field goes back to the current name, no
// change is reported, and the status bar mentions the name that was taken.
TEST_F(PosingTest, RenamingIsAChangeAndATakenNameIsRefused) {
  session().select(node("Tip"));
  tools().follow();
  type(panel().nameField(), "Finger");
  EXPECT_NE(node("Finger"), nullptr);
  EXPECT_EQ(changes, std::vector<std::string>{"Rename 'Tip'"});
  type(panel().nameField(), "Elbow");
  EXPECT_NE(node("Finger"), nullptr) << "the name is kept";
  EXPECT_EQ(panel().nameField()->text(), "Finger");
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_TRUE(window().statusBar()->currentMessage().contains("Elbow"));
}

}  // namespace
}  // namespace studio_test
