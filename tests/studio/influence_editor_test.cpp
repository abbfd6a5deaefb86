// The Influence Editor in the studio: opened from the skeleton object's
// rollup, driven through its toolbar and with the mouse in its viewport, and
// its exclusions seen in the saved scene.
#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/qt/qt_toolbar_widgets.h"
#include "scene/world_mesh.h"
#include "studio/command_panel_widget.h"
#include "studio/studio_fixture.h"

namespace studio_test {
namespace {

constexpr int INFLUENCE_EDITOR = 1012;
constexpr int SELECT_ALL_BONES = 1046;
constexpr int EXCLUDE = 1054;
constexpr int DRAW_MESH = 1061;
constexpr int SELECT_BY_REGION = 1071;
constexpr int VIEW_FRONT = 40005;
constexpr const char* EDITOR_TITLE = "Skelvane MAX Influence Editor";

class InfluenceEditorTest : public StudioTest {
 protected:
  void openEditor() {
    ASSERT_TRUE(window().openScene(QStringLiteral(SKELVANE_EXAMPLES "/arm.json")));
    scene::Node* skeleton = session().scene().findNode("Skeleton");
    ASSERT_NE(skeleton, nullptr);
    session().select(skeleton);
    window().commandPanel()->editSelection();
    const std::vector<scene::ParamMap*> rollups = window().commandPanel()->panel()->rollups();
    ASSERT_EQ(rollups.size(), 1u);
    auto* button =
        qobject_cast<QPushButton*>(windows().widget(windows().getDialogItem(rollups[0]->window(), INFLUENCE_EDITOR)));
    ASSERT_NE(button, nullptr);
    button->click();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == QLatin1String(EDITOR_TITLE)) editor = w;
    ASSERT_NE(editor, nullptr);
    handle = windows().windowOf(editor);
    client = windows().clientWidget(handle);
    ASSERT_NE(client, nullptr);
  }
  void closeEditor() {
    if (handle && windows().isWindow(handle)) windows().destroyWindow(handle);
    QApplication::processEvents();
  }

  platform::ToolButton* tool(int command) {
    for (auto* b : editor->findChildren<platform::ToolButton*>())
      if (b->command() == command) return b;
    ADD_FAILURE() << "no button " << command;
    return nullptr;
  }
  void click(int command) {
    if (platform::ToolButton* b = tool(command)) b->click();
    QApplication::processEvents();
  }
  // The rows of the client area between the toolbar and the status bar.
  void viewportRows(int& first, int& last) {
    const QWidget* bar = tool(SELECT_ALL_BONES)->parentWidget();
    first = bar->geometry().bottom() + 1;
    last = client->height() - 1;
    for (auto* f : client->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
      if (f != bar && f->geometry().top() > first) last = std::min(last, f->geometry().top() - 1);
  }

  // The saved scene's exclusion set of every bone, by bone name.
  std::map<std::string, std::set<int>> exclusions() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("saved.json")).toStdString();
    std::string error;
    EXPECT_TRUE(session().save(path, error)) << error;
    std::ifstream in(path);
    const nlohmann::json saved = nlohmann::json::parse(in);
    std::map<std::string, std::set<int>> sets;
    for (const nlohmann::json& node : saved["nodes"])
      if (node["object"]["type"] == "skelvane")
        for (const nlohmann::json& r : node["object"]["influence"])
          sets[r["bone"]] = r["excluded"].get<std::set<int>>();
    return sets;
  }

  QWidget* editor = nullptr;
  QWidget* client = nullptr;
  platform::Window handle = nullptr;
};

TEST_F(InfluenceEditorTest, RegionDragAndExcludeGiveTheSelectedBonesTheVerticesOnTheLeft) {
  openEditor();
  ASSERT_NE(editor, nullptr);
  const std::map<std::string, std::set<int>> before = exclusions();
  ASSERT_EQ(before.at("Tip").size(), 8u);

  windows().menuAction(handle, VIEW_FRONT)->trigger();
  click(SELECT_ALL_BONES);
  // Whether the mesh is drawn is kept from one opening to the next.
  if (!tool(DRAW_MESH)->isChecked()) click(DRAW_MESH);
  ASSERT_TRUE(tool(DRAW_MESH)->isChecked());
  click(SELECT_BY_REGION);
  EXPECT_TRUE(tool(SELECT_BY_REGION)->isChecked());
  int first = 0, last = 0;
  viewportRows(first, last);
  // From the top left of the viewport to the middle of its bottom edge, with
  // Ctrl held at the release: every vertex left of the middle is selected.
  const QPoint from(2, first + 2), to(client->width() / 2, last - 2);
  QTest::mousePress(client, Qt::LeftButton, {}, from);
  QTest::mouseMove(client, (from + to) / 2);
  QTest::mouseMove(client, to);
  QTest::mouseRelease(client, Qt::LeftButton, Qt::ControlModifier, to);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  QSpontaneKeyEvent::setSpontaneous(&up);
  qApp->notify(client, &up);
  EXPECT_TRUE(tool(SELECT_BY_REGION)->isChecked()) << "the tool is armed again after the release";

  if (const char* shots = std::getenv("SKELVANE_STUDIO_SHOTS"))
    editor->grab().save(QString::fromUtf8(shots) + QStringLiteral("/influence_editor_region.png"));

  click(EXCLUDE);
  EXPECT_FALSE(tool(SELECT_BY_REGION)->isChecked()) << "a command ends the region tool";
  const std::map<std::string, std::set<int>> after = exclusions();
  closeEditor();

  // The Front view shows world x growing to the right: the excluded vertices
  // are exactly those left of some x.
  const Mesh arm = scene::worldMesh(session().scene().findNode("Arm"), 0);
  const std::set<int> left = after.at("Elbow");
  ASSERT_FALSE(left.empty());
  ASSERT_LT(left.size(), size_t(arm.getNumVerts()));
  float leftMost = -1e30f, rightLeast = 1e30f;
  for (int v = 0; v < arm.getNumVerts(); ++v) {
    if (left.count(v))
      leftMost = std::max(leftMost, arm.getVert(v).x);
    else
      rightLeast = std::min(rightLeast, arm.getVert(v).x);
  }
  EXPECT_LT(leftMost, rightLeast);
  EXPECT_EQ(after.at("Wrist"), left);
  std::set<int> tip = before.at("Tip");
  tip.insert(left.begin(), left.end());
  EXPECT_EQ(after.at("Tip"), tip) << "exclusion adds to what was excluded";
}

}  // namespace
}  // namespace studio_test
