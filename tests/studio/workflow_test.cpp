// A user's way through the studio: open a scene, place a skeleton object with
// the mouse, bind the mesh to it, pick its bones and bound node by name, and
// watch the mesh follow the bones along the time slider.
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "scene/graph/world_mesh.h"
#include "scene/view/scene_drawing.h"
#include "studio/command_panel_widget.h"
#include "studio/pick_by_name_dialog.h"
#include "studio/studio_fixture.h"
#include "studio/time_bar.h"
#include "studio/viewport_widget.h"

namespace studio_test {
namespace {

using studio::PickByNameDialog;

constexpr int ASSIGN = 1015;
constexpr int BOUND_NODE = 1055;
constexpr int SELECTION_LABEL = 1050;

float largestMove(const Mesh& a, const Mesh& b) {
  float most = 0;
  for (int i = 0; i < a.getNumVerts(); ++i) most = std::max(most, Length(a.getVert(i) - b.getVert(i)));
  return most;
}

// Chooses the rows with these texts and confirms.
void choose(PickByNameDialog* d, const QStringList& names) {
  d->list()->clearSelection();
  for (int i = 0; i < d->list()->count(); ++i) {
    if (names.contains(d->list()->item(i)->text())) d->list()->item(i)->setSelected(true);
  }
  d->confirmButton()->click();
}

class WorkflowTest : public StudioTest {
 protected:
  std::string text(platform::Window w) {
    char buf[256] = {};
    windows().getWindowText(w, buf, sizeof buf);
    return buf;
  }
  QPushButton* rollupButton(int id) {
    const std::vector<scene::ParamMap*> rollups = window().commandPanel()->panel()->rollups();
    if (rollups.size() != 1) return nullptr;
    return qobject_cast<QPushButton*>(windows().widget(windows().getDialogItem(rollups[0]->window(), id)));
  }
};

TEST_F(WorkflowTest, CreatesBindsAssignsBonesAndDeformsAlongTheTimeSlider) {
  ASSERT_TRUE(window().openScene(QString::fromStdString(unriggedArmScene())));
  scene::Scene& s = session().scene();
  scene::Node* arm = s.findNode("Arm");
  ASSERT_NE(arm, nullptr);
  const Mesh rest = scene::worldMesh(arm, 0);
  ASSERT_GT(rest.getNumVerts(), 0);
  studio::ViewportWidget* vw = window().viewport();
  scene::Viewport& view = vw->viewport();

  // Create: the Skelvane button, then press, drag and release in the viewport.
  QPushButton* create = window().commandPanel()->createButton(QString::fromUtf8(skeletonClass()->ClassName()));
  ASSERT_NE(create, nullptr);
  create->click();
  ASSERT_TRUE(vw->creating());
  const QPoint pressAt(vw->width() * 3 / 4, vw->height() * 3 / 4), releaseAt = pressAt + QPoint(-20, 10);
  const size_t before = s.nodes().size();
  QTest::mousePress(vw, Qt::LeftButton, {}, pressAt);
  ASSERT_EQ(s.nodes().size(), before + 1) << "the first press makes the node";
  QTest::mouseMove(vw, releaseAt);
  QTest::mouseRelease(vw, Qt::LeftButton, {}, releaseAt);
  EXPECT_FALSE(vw->creating());
  scene::Node* warpNode = s.nodes().back();
  ASSERT_EQ(warpNode->GetObjectRef()->SuperClassID(), SUPERCLASS_WSM_OBJECT);
  EXPECT_TRUE(warpNode->Selected());
  const Point3 placed = view.GetPointOnCP(IPoint2{releaseAt.x(), releaseAt.y()});
  EXPECT_LT(Length(warpNode->GetNodeTM(0).GetTrans() - placed), 1e-3f) << "placed where the mouse was let go";
  EXPECT_EQ(window().commandPanel()->currentIndex(), window().commandPanel()->modifyTab());
  EXPECT_EQ(text(windows().getDialogItem(window().commandPanel()->panel()->rollups().at(0)->window(), SELECTION_LABEL)),
            "0 / 0");

  // Bind: pick a point of the arm, then the new icon.
  QPoint onArm(-1, -1);
  for (int i = 0; i < rest.getNumVerts() && onArm.x() < 0; ++i) {
    const QPoint p = screen(view, rest.getVert(i));
    if (scene::nodeAt(s, view, 0, IPoint2{p.x(), p.y()}) == arm) onArm = p;
  }
  ASSERT_GE(onArm.x(), 0) << "no vertex of the arm is the nearest node under itself";
  window().startBind();
  QTest::mouseClick(vw, Qt::LeftButton, {}, onArm);
  QTest::mouseClick(vw, Qt::LeftButton, {}, screen(view, warpNode->GetNodeTM(0).GetTrans()));
  ASSERT_EQ(arm->numWarps(), 1);
  EXPECT_EQ(largestMove(scene::worldMesh(arm, 0), rest), 0.0f) << "a binding without bones moves nothing";

  // The warp is selected again to show its rollup; the list of bones is chosen by name.
  session().select(warpNode);
  window().commandPanel()->editSelection();
  QPushButton* assign = rollupButton(ASSIGN);
  ASSERT_NE(assign, nullptr);
  QStringList listed;
  ASSERT_TRUE(answerModal<PickByNameDialog>([&] { assign->click(); },
                                            [&](PickByNameDialog* d) {
                                              for (int i = 0; i < d->list()->count(); ++i)
                                                listed << d->list()->item(i)->text();
                                              choose(d, {"Elbow", "Wrist", "Tip"});
                                            }));
  EXPECT_TRUE(listed.contains("Elbow") && listed.contains("Tip"));
  EXPECT_FALSE(listed.contains(QString::fromUtf8(warpNode->GetName()))) << "the skeleton object is no bone";
  EXPECT_EQ(text(windows().getDialogItem(window().commandPanel()->panel()->rollups().at(0)->window(), SELECTION_LABEL)),
            "0 / 3");

  QPushButton* boundNode = rollupButton(BOUND_NODE);
  ASSERT_NE(boundNode, nullptr);
  ASSERT_TRUE(answerModal<PickByNameDialog>([&] { boundNode->click(); },
                                            [&](PickByNameDialog* d) { choose(d, {"Arm"}); }));
  EXPECT_EQ(boundNode->text(), "<Arm>");

  // The time slider: frame 0 is the master frame, where the mesh rests;
  // later frames bend it with the bones.
  QSlider* slider = window().timeBar()->slider();
  slider->setValue(30);
  EXPECT_EQ(session().core().GetTime(), 30 * TICKS_PER_FRAME);
  const Mesh bent = scene::worldMesh(arm, session().core().GetTime());
  EXPECT_GT(largestMove(bent, rest), 0.5f);
  slider->setValue(0);
  EXPECT_LT(largestMove(scene::worldMesh(arm, session().core().GetTime()), rest), 1e-4f);
}

}  // namespace
}  // namespace studio_test
