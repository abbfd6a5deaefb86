// The Influence Editor in the studio: opened from the skeleton object's
// rollup, driven through its toolbar and with the mouse in its viewport, and
// its exclusions seen in the saved scene.
#include <QTest>
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "scene/graph/world_mesh.h"
#include "studio/editor_window_fixture.h"

namespace studio_test {
namespace {

using InfluenceEditorTest = EditorWindowTest;

TEST_F(InfluenceEditorTest, RegionDragAndExcludeGiveTheSelectedBonesTheVerticesOnTheLeft) {
  openEditor();
  ASSERT_NE(editor, nullptr);
  const std::map<std::string, std::set<int>> before = exclusions();
  ASSERT_EQ(before.at("Tip").size(), 8u);

  menu(VIEW_FRONT);
  click(SELECT_ALL_BONES);
  // Whether the mesh is drawn is kept from one opening to the next.
  if (!tool(DRAW_MESH)->isChecked()) click(DRAW_MESH);
  ASSERT_TRUE(tool(DRAW_MESH)->isChecked());
  click(SELECT_BY_REGION);
  EXPECT_TRUE(tool(SELECT_BY_REGION)->isChecked());
  viewportRows();
  // From the top left of the viewport to the middle of its bottom edge, with
  // Ctrl held at the release: every vertex left of the middle is selected.
  const QPoint from(2, first + 2), to(client->width() / 2, last - 2);
  QTest::mousePress(client, Qt::LeftButton, {}, from);
  QTest::mouseMove(client, (from + to) / 2);
  QTest::mouseMove(client, to);
  QTest::mouseRelease(client, Qt::LeftButton, Qt::ControlModifier, to);
  releaseModifiers(client);
  EXPECT_TRUE(tool(SELECT_BY_REGION)->isChecked()) << "the tool is armed again after the release";

  shot(editor, "influence_editor_region.png");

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
