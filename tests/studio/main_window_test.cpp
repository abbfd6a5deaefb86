// The main window's own logic: it owns the plug-in's message boxes, the scene
// list's operations reach the nodes and the command panel, the tools bind
// and unbind, and the File operations keep the scene when they fail.
#include <QTreeWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "scene/files/mesh_export.h"
#include "scene/graph/world_mesh.h"
#include "studio/command_panel_widget.h"
#include "studio/scene_list.h"
#include "studio/studio_fixture.h"
#include "studio/time_bar.h"

namespace studio_test {
namespace {

// The macro must expand to a string literal: the two literals are joined at compile time into one
// path.
constexpr const char* ARM = SKELVANE_EXAMPLES "/arm.json";
// The control id by which the About button is looked up in a rollup's dialog.
constexpr int ABOUT = 1013;

// Each test opens the arm scene first and then works through the same widgets a user would click,
// so the list, the session and the command panel are tested together.
class MainWindowTest : public StudioTest {
 protected:
  // Returns void because a fatal gtest assertion returns from the function it stands in.
  void openArm() { ASSERT_TRUE(window().openScene(ARM)); }
  // The list's item showing that name, or none.
  QTreeWidgetItem* row(const char* name) {
    // The search has to be recursive because child nodes are nested under their parents' rows; a
    // flat search would see root nodes only.
    const QList<QTreeWidgetItem*> found = window().sceneList()->tree()->findItems(
        name, Qt::MatchExactly | Qt::MatchRecursive, studio::SceneList::NAME_COLUMN);
    // Two rows with the same name give null just as a missing one does, so a non-null result also
    // says that the name is listed once.
    return found.size() == 1 ? found.front() : nullptr;
  }
  // Selects by way of the list, so the choice must travel from the tree to the session's selection
  // before the scene or the panel can show it.
  void chooseRow(const char* name) { window().sceneList()->tree()->setCurrentItem(row(name)); }
  std::vector<scene::ParamMap*> rollups() { return window().commandPanel()->panel()->rollups(); }
};

TEST_F(MainWindowTest, TheMainWindowOwnsThePluginsMessageBoxes) {
  EXPECT_EQ(windows().widget(session().core().GetMainWindow()), &window());
  openArm();
  EXPECT_EQ(windows().widget(session().core().GetMainWindow()), &window()) << "a new scene keeps the owner";
  chooseRow("Skeleton");
  ASSERT_EQ(rollups().size(), 1u);
  // The id is resolved inside the rollup's own window, then turned from a host handle into a Qt
  // widget. The cast gives null if that widget is no push button, which the next assertion
  // catches.
  auto* about = qobject_cast<QPushButton*>(windows().widget(windows().getDialogItem(rollups()[0]->window(), ABOUT)));
  ASSERT_NE(about, nullptr);
  // Owner and title are copied out while the box is open, since the box cannot be relied on once
  // it has been answered. Accepting it ends its modal loop.
  QWindow* owner = nullptr;
  QString title;
  ASSERT_TRUE(answerModal<QMessageBox>([&] { about->click(); },
                                       [&](QMessageBox* box) {
                                         owner = box->windowHandle()->transientParent();
                                         title = box->windowTitle();
                                         box->accept();
                                       }));
  // A transient parent is a QWindow, not a QWidget, so it is compared with the main window's
  // window handle.
  EXPECT_EQ(owner, window().windowHandle());
  EXPECT_EQ(title, "About Skelvane MAX");
}

// The rollup count follows the selection: one for the skeleton, none once the arm's row is
// current.
TEST_F(MainWindowTest, SelectingTheSkeletonOpensItsRollupAndAnotherNodeClosesIt) {
  openArm();
  chooseRow("Skeleton");
  EXPECT_TRUE(session().scene().findNode("Skeleton")->Selected());
  EXPECT_EQ(rollups().size(), 1u);
  chooseRow("Arm");
  EXPECT_FALSE(session().scene().findNode("Skeleton")->Selected());
  EXPECT_TRUE(rollups().empty());
}

// The skeleton is deleted while its rollup is open. The panel must let go of the edited object and
// close the rollup, or it would go on showing parameters of a node that is no longer in the scene.
TEST_F(MainWindowTest, DeletingTheEditedNodeEndsItsEditingFirst) {
  openArm();
  chooseRow("Skeleton");
  ASSERT_EQ(rollups().size(), 1u);
  window().sceneList()->button("Delete")->click();
  EXPECT_EQ(session().scene().findNode("Skeleton"), nullptr);
  EXPECT_EQ(window().commandPanel()->panel()->editedObject(), nullptr);
  EXPECT_TRUE(rollups().empty());
  EXPECT_EQ(row("Skeleton"), nullptr);
}

// Watches one node the way a plug-in object watches its bones.
class NodeWatcher : public ReferenceMaker {
 public:
  // Nothing but SetReference writes the node pointer after its null initializer, so making the
  // reference both fills it and registers the watcher as a dependent of the node.
  explicit NodeWatcher(INode* node) { MakeRefByID(FOREVER, 0, node); }
  // The reference is dropped while the watcher is still whole; otherwise the node could send
  // messages to a destroyed dependent.
  ~NodeWatcher() override { DeleteAllRefsFromMe(); }
  SClass_ID SuperClassID() override { return 0; }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int) override { return node_; }
  // Called with null when the reference is cleared, which is how the test can see that the deleted
  // node was released.
  void SetReference(int, RefTargetHandle t) override { node_ = t; }
  // Records the message and nothing else; the reference is not cleared from here.
  RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage message) override {
    messages.push_back(message);
    return REF_SUCCEED;
  }
  std::vector<RefMessage> messages;

 private:
  RefTargetHandle node_ = nullptr;
};

// Elbow stands between Shoulder and Wrist, so deleting it shows both effects at once: the
// dependent is told and loses its pointer, and the child is handed to the grandparent.
TEST_F(MainWindowTest, DeletingFromTheListTellsTheNodesDependents) {
  openArm();
  NodeWatcher watcher(session().scene().findNode("Elbow"));
  chooseRow("Elbow");
  window().sceneList()->button("Delete")->click();
  EXPECT_EQ(session().scene().findNode("Elbow"), nullptr);
  // Other messages may arrive as well, so the test looks for the deletion among them and asks for
  // no exact sequence.
  EXPECT_NE(std::find(watcher.messages.begin(), watcher.messages.end(), kRefMsgTargetDeleted), watcher.messages.end());
  EXPECT_EQ(watcher.GetReference(0), nullptr);
  EXPECT_EQ(session().scene().findNode("Wrist")->parent(), session().scene().findNode("Shoulder"))
      << "the children move up to the parent";
}

// The four clicks build on each other: Hide, then Freeze gives hidden and frozen, Unhide leaves it
// frozen, and Unfreeze brings back the starting state. This shows that neither flag disturbs the
// other.
TEST_F(MainWindowTest, TheListHidesUnhidesFreezesAndUnfreezesTheSelectedNode) {
  openArm();
  scene::Node* arm = session().scene().findNode("Arm");
  chooseRow("Arm");
  struct Step {
    const char* button;
    bool hidden, frozen;
    const char *hiddenShown, *frozenShown;
  };
  const char* const SHOWN = "Shown: click to hide";
  const char* const HIDDEN = "Hidden: click to show";
  const char* const THAWED = "Not frozen: click to freeze";
  const char* const FROZEN = "Frozen: click to unfreeze";
  for (const Step& s : {Step{"Hide", true, false, HIDDEN, THAWED}, Step{"Freeze", true, true, HIDDEN, FROZEN},
                        Step{"Unhide", false, true, SHOWN, FROZEN}, Step{"Unfreeze", false, false, SHOWN, THAWED}}) {
    SCOPED_TRACE(s.button);
    window().sceneList()->button(s.button)->click();
    EXPECT_EQ(arm->IsHidden(), s.hidden);
    EXPECT_EQ(arm->IsFrozen(), s.frozen);
    // The row is looked up again after each click, so no item pointer is held across an update of
    // the list.
    ASSERT_NE(row("Arm"), nullptr);
    EXPECT_EQ(row("Arm")->toolTip(studio::SceneList::HIDDEN_COLUMN), s.hiddenShown);
    EXPECT_EQ(row("Arm")->toolTip(studio::SceneList::FROZEN_COLUMN), s.frozenShown);
  }
}

// The chain is Shoulder, Elbow, Wrist, Tip, with Shoulder at the top level; the test climbs it
// from the bottom.
TEST_F(MainWindowTest, ListRowsStandUnderTheirParents) {
  openArm();
  ASSERT_NE(row("Shoulder"), nullptr);
  ASSERT_NE(row("Tip"), nullptr);
  EXPECT_EQ(row("Shoulder")->parent(), nullptr);
  const QTreeWidgetItem* wrist = row("Tip")->parent();
  ASSERT_NE(wrist, nullptr);
  EXPECT_EQ(wrist->text(studio::SceneList::NAME_COLUMN), "Wrist");
  ASSERT_NE(wrist->parent(), nullptr);
  EXPECT_EQ(wrist->parent(), row("Elbow"));
  EXPECT_EQ(wrist->parent()->parent(), row("Shoulder"));
}

TEST_F(MainWindowTest, UnbindDropsTheBindingAndTheMeshRests) {
  openArm();
  scene::Node* arm = session().scene().findNode("Arm");
  // Both bound meshes are taken before the unbinding, as the comparison needs the bent shape
  // afterwards.
  const Mesh bent = scene::worldMesh(arm, 30 * TICKS_PER_FRAME);
  const Mesh rest = scene::worldMesh(arm, 0);
  chooseRow("Arm");
  window().unbindSelected();
  EXPECT_EQ(arm->numWarps(), 0);
  const Mesh after = scene::worldMesh(arm, 30 * TICKS_PER_FRAME);
  const Mesh plain = scene::worldMesh(arm, 0);
  // Each figure is the largest distance a vertex travels between frame 0 and frame 30, first
  // without the binding and then with it. The second keeps the test from passing on an arm that
  // never bent.
  float moved = 0, bentBy = 0;
  for (int i = 0; i < rest.getNumVerts(); ++i) {
    moved = std::max(moved, Length(after.getVert(i) - plain.getVert(i)));
    bentBy = std::max(bentBy, Length(bent.getVert(i) - rest.getVert(i)));
  }
  EXPECT_GT(bentBy, 0.5f) << "bound, the arm bends by frame 30";
  EXPECT_EQ(moved, 0.0f) << "unbound, it keeps its shape at every frame";
}

// Three refusals: a target that is no space warp, a warp the node is bound to already, and no
// target at all. The count of one at the end shows that none of them added or removed a binding.
TEST_F(MainWindowTest, BindRefusesWhatIsNoSpaceWarpAndASecondBinding) {
  openArm();
  scene::Scene& s = session().scene();
  std::string error;
  EXPECT_FALSE(session().bind(s.findNode("Arm"), s.findNode("Elbow"), error));
  EXPECT_EQ(error, "'Elbow' holds no space warp");
  EXPECT_FALSE(session().bind(s.findNode("Arm"), s.findNode("Skeleton"), error));
  EXPECT_EQ(error, "'Arm' is bound to 'Skeleton' already");
  EXPECT_FALSE(session().bind(s.findNode("Arm"), nullptr, error));
  EXPECT_EQ(s.findNode("Arm")->numWarps(), 1);
}

TEST_F(MainWindowTest, SavedScenesOpenAgainInBothFormats) {
  openArm();
  QTemporaryDir dir;
  // The second pass saves the scene that was just read back from the first file, so the JSON copy
  // also proves that the first format lost neither the binding nor the skeleton.
  for (const char* name : {"copy.svs", "copy.json"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.filePath(name).toStdString();
    std::string error;
    ASSERT_TRUE(session().save(path, error)) << error;
    // Saving moves the session to the new path, before anything is opened again.
    EXPECT_EQ(session().path(), path);
    ASSERT_TRUE(window().openScene(QString::fromStdString(path)));
    EXPECT_EQ(session().path(), path);
    scene::Node* arm = session().scene().findNode("Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->numWarps(), 1);
    EXPECT_NE(session().scene().findNode("Skeleton"), nullptr);
  }
}

// The arm's own mesh is written out and imported, so the number of faces to expect is known
// without a fixed figure.
TEST_F(MainWindowTest, ImportAddsTheFilesNodesToTheScene) {
  openArm();
  QTemporaryDir dir;
  const std::string obj = dir.filePath("arm.obj").toStdString();
  std::string error;
  const Mesh arm = scene::worldMesh(session().scene().findNode("Arm"), 0);
  const scene::Status written = scene::writeMeshObj(obj, arm);
  ASSERT_TRUE(written.ok()) << written.error();
  const size_t before = session().scene().nodes().size();
  const int redraws = session().core().redrawCount();
  scene::ImportResult result;
  ASSERT_TRUE(session().import(obj, error, &result)) << error;
  EXPECT_EQ(session().scene().nodes().size(), before + result.nodes);
  EXPECT_EQ(result.meshNodes, 1);
  EXPECT_GT(session().core().redrawCount(), redraws);
  int faces = 0;
  // Imported nodes are appended, so those from the old count onwards are the new ones.
  for (size_t i = before; i < session().scene().nodes().size(); ++i)
    faces += scene::worldMesh(session().scene().nodes()[i], 0).getNumFaces();
  EXPECT_EQ(faces, arm.getNumFaces());
  // A file that does not exist fails and leaves the node count as the first import left it.
  EXPECT_FALSE(session().import(dir.filePath("none.obj").toStdString(), error));
  EXPECT_EQ(session().scene().nodes().size(), before + result.nodes);
}

TEST_F(MainWindowTest, AFailedOpenKeepsTheScene) {
  openArm();
  scene::Scene* before = &session().scene();
  std::string error;
  EXPECT_FALSE(session().open("/nonexistent/missing.json", error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
  // The same address means that the scene object itself was kept, not replaced by an equal one.
  EXPECT_EQ(&session().scene(), before);
  EXPECT_EQ(session().path(), ARM);
}

TEST_F(MainWindowTest, NewEmptiesTheSceneAndKeepsACommandPanel) {
  openArm();
  // A rollup is open when the scene is replaced, so the panel has to cope with losing the object
  // it edits.
  chooseRow("Skeleton");
  session().newScene();
  EXPECT_TRUE(session().scene().nodes().empty());
  EXPECT_TRUE(session().path().empty());
  ASSERT_NE(window().commandPanel()->panel(), nullptr);
  // The core and the window must name the same panel afterwards.
  EXPECT_EQ(session().core().commandPanel(), window().commandPanel()->panel());
  EXPECT_EQ(window().sceneList()->tree()->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace studio_test
