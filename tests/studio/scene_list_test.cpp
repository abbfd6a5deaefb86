// The scene list as a tree: it mirrors the hierarchy and keeps the user's
// expansion and scroll position when it is refreshed, its state columns hide
// and freeze by a click, F2 and a double click rename through the scene (and
// refuse empty and taken names), Shift and Ctrl select several nodes for the
// session, and Delete and the buttons act on the whole selection. Each
// finished change is reported to the session once.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "studio/scene_list.h"
#include "studio/state_icons.h"
#include "studio/studio_fixture.h"

namespace studio_test {
namespace {

using studio::SceneList;

constexpr const char* ARM = SKELVANE_EXAMPLES "/arm.json";

class SceneListTest : public StudioTest {
 protected:
  // The scene is opened before the session's callback is wrapped, so whatever opening it reports
  // stays out of the recorded changes. The callback found there is copied and still called after
  // each recording. Without that, whoever had set it would stop hearing of changes for the rest of
  // the test.
  void SetUp() override {
    StudioTest::SetUp();
    ASSERT_TRUE(window().openScene(ARM));
    QApplication::processEvents();
    std::function<void(const std::string&)> previous = session().changed;
    session().changed = [this, previous](const std::string& what) {
      changes.push_back(what);
      if (previous) previous(what);
    };
  }

  SceneList& list() { return *window().sceneList(); }
  QTreeWidget& tree() { return *list().tree(); }
  scene::Node* node(const char* name) { return session().scene().findNode(name); }
  QTreeWidgetItem* item(const char* name) { return list().itemOf(node(name)); }

  // The middle of the item's cell in that column, in the tree's viewport.
  QPoint cell(QTreeWidgetItem* it, int column) {
    // The row's rectangle gives only the height. The x comes from the header's section, whose
    // viewport position follows horizontal scrolling. The row has to be laid out and not inside a
    // collapsed branch, as Qt has no usable rectangle for it otherwise.
    const QRect row = tree().visualItemRect(it);
    const QHeaderView* header = tree().header();
    return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, row.center().y()};
  }
  // Looks the item up by name at each click, because a refresh may have replaced the items since
  // the last one. A failed assertion leaves only this helper, and the calling test goes on with
  // the failure recorded.
  void click(const char* name, int column = SceneList::NAME_COLUMN, Qt::KeyboardModifiers mods = {}) {
    QTreeWidgetItem* it = item(name);
    ASSERT_NE(it, nullptr) << name;
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, mods, cell(it, column));
  }
  std::vector<std::string> selectionNames() {
    std::vector<std::string> names;
    for (scene::Node* n : session().selection()) names.emplace_back(n->GetName());
    return names;
  }
  // Types text over the editor that renaming opened and commits it.
  void typeName(const QString& text) {
    // The tree's editor is reached through the focus, so the tree's window must hold it when this
    // runs. Empty text needs its own key: typing nothing would leave the old name selected but
    // intact, and Enter would commit it unchanged. Qt's item delegates commit on Enter through the
    // event queue, so the events are processed before the caller looks at the result.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "renaming opened no editor";
    editor->selectAll();
    if (text.isEmpty())
      QTest::keyClick(editor, Qt::Key_Delete);
    else
      QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }

  std::vector<std::string> changes;
};

TEST_F(SceneListTest, TheTreeMirrorsTheHierarchyAndFollowsItsChanges) {
  // Checks the mapping both ways, from node to item and back. Comparing child counts also finds
  // leftover rows under a node, which a walk over the nodes alone would miss; the top level has no
  // such node, so the test counts it separately.
  auto checkMirrored = [&] {
    for (scene::Node* n : session().scene().nodes()) {
      SCOPED_TRACE(n->GetName());
      QTreeWidgetItem* it = list().itemOf(n);
      ASSERT_NE(it, nullptr);
      EXPECT_EQ(it->text(SceneList::NAME_COLUMN), QString::fromUtf8(n->GetName()));
      EXPECT_EQ(list().nodeOf(it), n);
      // A node directly under the root has a top-level item, whose parent is null. The root is
      // therefore turned into null, and the list is expected to answer null for it too.
      scene::Node* parent = n->parent() == session().scene().root() ? nullptr : n->parent();
      EXPECT_EQ(it->parent(), list().itemOf(parent));
      EXPECT_EQ(it->childCount(), n->NumberOfChildren());
    }
  };
  EXPECT_EQ(tree().topLevelItemCount(), 3) << "Arm, Shoulder and Skeleton stand under the root";
  checkMirrored();
  // Moving Arm under Tip takes it from the top level, so three rows become two, while Hand adds a
  // row deeper down. Both changes go straight to the scene, and the list is asked to refresh
  // before it is compared.
  ASSERT_TRUE(session().scene().reparent(node("Arm"), node("Tip")));
  session().scene().createNode("Hand", node("Wrist"));
  list().refresh();
  EXPECT_EQ(tree().topLevelItemCount(), 2);
  checkMirrored();
}

TEST_F(SceneListTest, ARefreshKeepsTheItemsTheCollapsedBranchesAndTheScrollPosition) {
  item("Elbow")->setExpanded(false);
  QTreeWidgetItem* before = item("Wrist");
  list().refresh();
  EXPECT_EQ(item("Wrist"), before) << "an unchanged hierarchy is updated, not rebuilt";
  EXPECT_FALSE(item("Elbow")->isExpanded());

  // Enough rows to overflow the view and to change the hierarchy, so that the items can't just be
  // updated in place. The events are processed afterwards because the scroll bar takes its range
  // from the tree's layout.
  for (int i = 0; i < 300; ++i) session().scene().createNode("Extra" + std::to_string(i));
  list().refresh();
  QApplication::processEvents();
  EXPECT_FALSE(item("Elbow")->isExpanded()) << "a rebuild keeps the collapsed branch";
  EXPECT_TRUE(item("Shoulder")->isExpanded()) << "and the others open";
  QScrollBar* bar = tree().verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // The middle is chosen because a rebuild that jumps to the top or to the bottom would then show
  // as a different value. The next node added changes the hierarchy again while the view is
  // scrolled.
  bar->setValue(bar->maximum() / 2);
  const int scrolled = bar->value();
  session().scene().createNode("OneMore");
  list().refresh();
  EXPECT_EQ(bar->value(), scrolled);

  ASSERT_TRUE(window().openScene(ARM));
  EXPECT_FALSE(item("Elbow")->isExpanded()) << "the scene put back keeps the branch collapsed";
  // The opposite case: the branch is opened and the scene loaded once more, so a list that only
  // ever remembered collapsed branches would fail here.
  item("Elbow")->setExpanded(true);
  ASSERT_TRUE(window().openScene(ARM));
  EXPECT_TRUE(item("Elbow")->isExpanded());
}

TEST_F(SceneListTest, TheStateColumnsToggleTheClickedNodeOnly) {
  struct Case {
    int column;
    bool (scene::Node::*state)();
    const char *on, *off;
  };
  for (const Case& c : {Case{SceneList::HIDDEN_COLUMN, &scene::Node::IsHidden, "Hide 'Wrist'", "Unhide 'Wrist'"},
                        Case{SceneList::FROZEN_COLUMN, &scene::Node::IsFrozen, "Freeze 'Wrist'", "Unfreeze 'Wrist'"}}) {
    SCOPED_TRACE(c.column);
    changes.clear();
    // Arm is selected first so that a state click on Wrist has a selection to disturb. Elbow, the
    // parent of Wrist, is checked as well, since the state must not spread to it.
    click("Arm");
    // Icons have no equality of their own, so their cache keys are compared. This needs the list
    // to use the same icon for the same state each time: after two clicks the key has to be the
    // first one again.
    const QIcon shownOff = item("Wrist")->icon(c.column);
    click("Wrist", c.column);
    EXPECT_TRUE((node("Wrist")->*c.state)());
    EXPECT_FALSE((node("Elbow")->*c.state)());
    EXPECT_EQ(selectionNames(), std::vector<std::string>{"Arm"}) << "a state click selects nothing";
    EXPECT_NE(item("Wrist")->icon(c.column).cacheKey(), shownOff.cacheKey());
    click("Wrist", c.column);
    EXPECT_FALSE((node("Wrist")->*c.state)());
    EXPECT_EQ(item("Wrist")->icon(c.column).cacheKey(), shownOff.cacheKey());
    EXPECT_EQ(changes, (std::vector<std::string>{c.on, c.off}));
  }
  EXPECT_NE(studio::hiddenIcon(true).cacheKey(), studio::hiddenIcon(false).cacheKey());
  EXPECT_NE(studio::frozenIcon(true).cacheKey(), studio::frozenIcon(false).cacheKey());
}

TEST_F(SceneListTest, F2AndADoubleClickRenameThroughTheScene) {
  struct Case {
    const char* how;
    const char* from;
    const char* to;
  };
  for (const Case& c : {Case{"F2", "Elbow", "Forearm"}, Case{"double click", "Wrist", "Hand"}}) {
    SCOPED_TRACE(c.how);
    changes.clear();
    click(c.from);
    // The node is kept by pointer before renaming, because its old name must find nothing
    // afterwards. The click before it also makes the row current, which is the row F2 edits.
    scene::Node* renamed = node(c.from);
    if (std::string(c.how) == "F2")
      QTest::keyClick(&tree(), Qt::Key_F2);
    else
      QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, cell(item(c.from), SceneList::NAME_COLUMN));
    typeName(c.to);
    EXPECT_STREQ(renamed->GetName(), c.to);
    EXPECT_EQ(node(c.to), renamed) << "the scene finds the node by its new name";
    EXPECT_EQ(node(c.from), nullptr);
    EXPECT_EQ(list().itemOf(renamed)->text(SceneList::NAME_COLUMN), c.to);
    EXPECT_EQ(changes, std::vector<std::string>{"Rename '" + std::string(c.from) + "'"});
  }
}

TEST_F(SceneListTest, EmptyAndTakenNamesAreRefusedWithAMessage) {
  struct Case {
    const char* typed;
    const char* message;
  };
  // Spaces alone count as empty. Wrist lies below Elbow and Skeleton in another branch, so a name
  // is taken wherever in the scene it is used, not only among siblings.
  for (const Case& c : {Case{"", "A node needs a name: 'Elbow' keeps its own."},
                        Case{"   ", "A node needs a name: 'Elbow' keeps its own."},
                        Case{"Wrist", "'Wrist' is the name of another node: 'Elbow' keeps its own."},
                        Case{"Skeleton", "'Skeleton' is the name of another node: 'Elbow' keeps its own."}}) {
    SCOPED_TRACE(c.typed);
    click("Elbow");
    scene::Node* elbow = node("Elbow");
    QTest::keyClick(&tree(), Qt::Key_F2);
    typeName(c.typed);
    EXPECT_STREQ(elbow->GetName(), "Elbow");
    EXPECT_EQ(node("Elbow"), elbow);
    EXPECT_EQ(list().itemOf(elbow)->text(SceneList::NAME_COLUMN), "Elbow") << "the row shows the kept name";
    EXPECT_EQ(window().statusBar()->currentMessage(), c.message);
  }
  EXPECT_TRUE(changes.empty());
}

TEST_F(SceneListTest, ShiftAndCtrlSelectSeveralNodesWithThePrimaryLastChosen) {
  struct Step {
    const char* name;
    Qt::KeyboardModifiers mods;
    std::vector<std::string> selection;  // in scene order
    const char* primary;
  };
  // Each step builds on the selection left by the one before. Shift extends from Arm down to Elbow
  // and takes in Shoulder between them; Ctrl on Shoulder then removes just that one. No primary is
  // checked after a removal, hence the null.
  const Step steps[] = {
      {"Arm", {}, {"Arm"}, "Arm"},
      {"Elbow", Qt::ShiftModifier, {"Arm", "Shoulder", "Elbow"}, "Elbow"},
      {"Tip", Qt::ControlModifier, {"Arm", "Shoulder", "Elbow", "Tip"}, "Tip"},
      {"Shoulder", Qt::ControlModifier, {"Arm", "Elbow", "Tip"}, nullptr},
      {"Skeleton", Qt::ControlModifier, {"Arm", "Elbow", "Tip", "Skeleton"}, "Skeleton"},
      {"Wrist", {}, {"Wrist"}, "Wrist"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    click(s.name, SceneList::NAME_COLUMN, s.mods);
    EXPECT_EQ(selectionNames(), s.selection);
    if (s.primary) {
      EXPECT_EQ(session().selected(), node(s.primary));
    }
    for (scene::Node* n : session().scene().nodes()) EXPECT_EQ(list().itemOf(n)->isSelected(), n->Selected());
  }
  list().refresh();
  EXPECT_EQ(tree().selectedItems(), QList<QTreeWidgetItem*>{item("Wrist")}) << "a refresh keeps the selection";
  // The order matters here: Tip comes last, so it is the primary and has to become the tree's
  // current item.
  session().setSelection({node("Arm"), node("Tip")});
  list().refresh();
  EXPECT_EQ(tree().selectedItems().size(), 2) << "the list shows a selection made elsewhere";
  EXPECT_EQ(tree().currentItem(), item("Tip"));
}

TEST_F(SceneListTest, DeleteAndTheButtonsActOnTheWholeSelection) {
  click("Arm");
  click("Skeleton", SceneList::NAME_COLUMN, Qt::ControlModifier);
  list().button("Hide")->click();
  EXPECT_TRUE(node("Arm")->IsHidden());
  EXPECT_TRUE(node("Skeleton")->IsHidden());
  EXPECT_FALSE(node("Shoulder")->IsHidden());
  list().button("Freeze")->click();
  EXPECT_TRUE(node("Arm")->IsFrozen() && node("Skeleton")->IsFrozen());
  // Both nodes are frozen already, so this second press leaves the list of changes at two entries,
  // one for Hide and one for the first Freeze.
  list().button("Freeze")->click();
  EXPECT_EQ(changes, (std::vector<std::string>{"Hide 2 nodes", "Freeze 2 nodes"})) << "a button that changes nothing reports nothing";
  for (const char* b : {"Hide", "Unhide", "Freeze", "Unfreeze", "Delete"}) EXPECT_FALSE(list().button(b)->toolTip().isEmpty()) << b;

  changes.clear();
  click("Elbow");
  click("Wrist", SceneList::NAME_COLUMN, Qt::ControlModifier);
  tree().setFocus();
  // Tip hangs below Wrist, which hangs below Elbow. With both deleted it must rise to Shoulder,
  // the nearest ancestor left, in the scene and in the tree alike.
  QTest::keyClick(&tree(), Qt::Key_Delete);
  EXPECT_EQ(node("Elbow"), nullptr);
  EXPECT_EQ(node("Wrist"), nullptr);
  ASSERT_NE(node("Tip"), nullptr);
  EXPECT_EQ(node("Tip")->parent(), node("Shoulder"));
  EXPECT_EQ(item("Tip")->parent(), item("Shoulder"));
  EXPECT_TRUE(tree().findItems("Elbow", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
  EXPECT_EQ(changes, std::vector<std::string>{"Delete 2 nodes"});

  // The deletion left nothing selected, so this press only gives the message. Of the six nodes,
  // Arm, Shoulder, Tip and Skeleton remain.
  QTest::keyClick(&tree(), Qt::Key_Delete);
  EXPECT_EQ(window().statusBar()->currentMessage(), "Select the nodes first.");
  EXPECT_EQ(session().scene().nodes().size(), 4u) << "Delete with nothing selected deletes nothing";
}

}  // namespace
}  // namespace studio_test
