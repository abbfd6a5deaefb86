// The scene drawn into a viewport and the nodes found under the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "scene/colour_count.h"
#include "scene/graph/helper_objects.h"
#include "scene/view/scene_drawing.h"

namespace {

using scene::Node;
using scene::ViewType;
using scene::Viewport;

// A triangle with corners (-4, -4), (4, -4) and (0, 4) about the origin.
TriObject* triangle() {
  TriObject* obj = NewTriObject();
  Mesh& m = obj->mesh;
  m.setNumVerts(3);
  m.setVert(0, -4, -4, 0);
  m.setVert(1, 4, -4, 0);
  m.setVert(2, 0, 4, 0);
  m.setNumFaces(1);
  m.faces[0].setVerts(0, 1, 2);
  // All three edges are flagged visible. The pixel and picking tests below rely on the bottom
  // edge, from corner 0 to corner 1, being drawn.
  m.faces[0].setEdgeVisFlags(true, true, true);
  return obj;
}

// An object with a display of its own that records how it was asked.
class OwnDisplay : public Object {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_HELPER; }
  Class_ID ClassID() override { return Class_ID(0x7E57, 9); }
  RefTargetHandle Clone(RemapDir&) override { return new OwnDisplay; }
  int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override {
    // The object sets no colour itself, so this is the line colour the drawing code left in the
    // graphics window just before calling Display.
    colours.push_back(vpt->getGW()->getColor(LINE_COLOR));
    return 0;
  }
  int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) override {
    // Only the first point is kept, which is the whole of a point test; a box test would pass a
    // second corner in p[1].
    asked.push_back(p[0]);
    return answer;
  }
  // The box ignores the node and lies well away from the triangles, so its corners can be
  // recognised in the box of the whole scene.
  void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override {
    box = Box3(Point3(50, 60, 70), Point3(51, 61, 71));
  }

  std::vector<Point3> colours;
  std::vector<IPoint2> asked;
  int answer = 0;
};

// A top view of 100 x 100 pixels, a unit a pixel, the origin in the middle.
class SceneDrawing : public ::testing::Test {
 protected:
  // At this scale world (x, y) shows at column 50 + x, row 50 - y, so a point at y = -4 lands on
  // row 54.
  SceneDrawing() : vp(100, 100, ViewType::Top) { vp.camera().setOrthoScale(1.0f); }
  // The name must be new to the scene: createNode gives null for a taken one, and the next line
  // would use it.
  Node* meshAt(const char* name, Point3 at) {
    Node* n = scene.createNode(name, nullptr, triangle());
    n->setLocalTM(TransMatrix(at));
    return n;
  }
  // Draws a new frame before counting. To count a second colour in the same frame, call
  // countColour on the surface directly, as the tests do.
  int count(const Point3& colour) {
    scene::drawScene(scene, vp, 0);
    return countColour(vp.surface(), colour);
  }

  scene::Scene scene;
  Viewport vp;
};

TEST_F(SceneDrawing, MeshesShowAsWireframeInTheColourOfTheirState) {
  Node* n = meshAt("Tri", {0, 0, 0});
  EXPECT_GT(count(scene::MESH_COLOUR), 20);
  EXPECT_EQ(countColour(vp.surface(), scene::SELECTED_COLOUR), 0);

  n->setSelected(true);
  EXPECT_EQ(count(scene::MESH_COLOUR), 0);
  EXPECT_GT(countColour(vp.surface(), scene::SELECTED_COLOUR), 20);

  // The selection is lifted first because it outranks the frozen state; a node that is both shows
  // in SELECTED_COLOUR.
  n->setSelected(false);
  n->setFrozen(true);
  EXPECT_GT(count(scene::FROZEN_COLOUR), 20);

  n->Hide(true);
  EXPECT_EQ(count(scene::FROZEN_COLOUR), 0);
}

TEST_F(SceneDrawing, TheMeshLandsWhereItsNodeIs) {
  meshAt("Tri", {30, 0, 0});
  scene::drawScene(scene, vp, 0);
  const platform::Colour grey = scene::surfaceColour(scene::MESH_COLOUR);
  // The bottom edge runs along world y = -4 from x = 26 to 34: row 54.
  EXPECT_EQ(vp.surface().pixel(80, 54), grey);
  EXPECT_EQ(vp.surface().pixel(76, 54), grey);
  // Column 50 is where the middle of the edge would be if the node's transform were left out.
  EXPECT_NE(vp.surface().pixel(50, 54), grey);
}

TEST_F(SceneDrawing, TheGridLiesOnTheConstructionPlaneWithItsAxesThroughTheOrigin) {
  scene::drawScene(scene, vp, 0);
  const platform::Surface& s = vp.surface();
  const platform::Colour axis = scene::surfaceColour(scene::GRID_AXIS_COLOUR);
  EXPECT_EQ(s.pixel(50, 10), axis) << "the world Y axis, column 50";
  EXPECT_EQ(s.pixel(10, 50), axis) << "the world X axis, row 50";
  EXPECT_GT(countColour(s, scene::GRID_COLOUR), 200);
  EXPECT_GT(countColour(s, scene::BACKGROUND_COLOUR), 5000);

  // Seen from the front the plane is XZ: nothing of the top grid's Y lines.
  Viewport front(100, 100, ViewType::Front);
  // The fixture's constructor scales only its own viewport, so this one needs the same scale for
  // pixel (50, 10) to lie 40 units above the origin.
  front.camera().setOrthoScale(1.0f);
  scene::drawScene(scene, front, 0);
  EXPECT_EQ(front.surface().pixel(50, 10), axis) << "the world Z axis";
}

TEST_F(SceneDrawing, HelpersShowAsMarkersAndBonesReachTheirChildren) {
  Node* parent = scene.createNode("Parent", nullptr, new scene::BoneObject);
  Node* child = scene.createNode("Child", parent, new scene::BoneObject);
  // The child lands at column 80, so the link runs along row 50 from column 50 and passes 65
  // halfway. The grid's X axis shares that row, so the helpers must be drawn over it.
  child->setLocalTM(TransMatrix(Point3(30, 0, 0)));
  scene::drawScene(scene, vp, 0);
  const platform::Colour helper = scene::surfaceColour(scene::HELPER_COLOUR);
  EXPECT_EQ(vp.surface().pixel(65, 50), helper) << "the link between the bones";
  EXPECT_EQ(vp.surface().pixel(56, 50), helper) << "the parent's marker tip";
  EXPECT_NE(vp.surface().pixel(50, 40), helper);
}

TEST_F(SceneDrawing, OtherObjectsDrawThemselvesOverTheColourOfTheirState) {
  auto* own = new OwnDisplay;
  Node* n = scene.createNode("Own", nullptr, own);
  scene::drawScene(scene, vp, 0);
  n->setFrozen(true);
  scene::drawScene(scene, vp, 0);
  // The node stays frozen here, which shows that the selected colour wins over the frozen one.
  n->setSelected(true);
  scene::drawScene(scene, vp, 0);
  ASSERT_EQ(own->colours.size(), 3u);
  EXPECT_EQ(own->colours[0], scene::HELPER_COLOUR);
  EXPECT_EQ(own->colours[1], scene::FROZEN_COLOUR);
  EXPECT_EQ(own->colours[2], scene::SELECTED_COLOUR);
}

TEST_F(SceneDrawing, TheNearestNodeUnderTheMouseIsFound) {
  Node* left = meshAt("Left", {-20, 0, 0});
  Node* right = meshAt("Right", {20, 0, 0});
  // The bottom edge of the left triangle is row 54, columns 26 to 34.
  EXPECT_EQ(scene::nodeAt(scene, vp, 0, {30, 56}), left);
  // Two rows above the bottom edge, as the pick before was two rows below it: the pick size
  // reaches at least 2 pixels, and less than the 6 of the last miss.
  EXPECT_EQ(scene::nodeAt(scene, vp, 0, {70, 52}), right);
  // On the row of both edges, but 16 columns from the nearest corners, at 34 and 66.
  EXPECT_EQ(scene::nodeAt(scene, vp, 0, {50, 54}), nullptr);
  EXPECT_EQ(scene::nodeAt(scene, vp, 0, {30, 60}), nullptr) << "beyond the pick size";
  left->setFrozen(true);
  EXPECT_EQ(scene::nodeAt(scene, vp, 0, {30, 56}), nullptr) << "frozen nodes cannot be picked";
  left->setFrozen(false);
  left->Hide(true);
  EXPECT_EQ(scene::nodeAt(scene, vp, 0, {30, 56}), nullptr);
}

TEST_F(SceneDrawing, OverlappingNodesComeNearestFirst) {
  Node* low = meshAt("Low", {0, 0, 0});
  Node* high = meshAt("High", {0, 3, 0});
  // Bottom edges: row 54 (low) and row 51 (high).
  const IPoint2 nearLow{50, 55};
  // Row 55 is 1 pixel from the low edge and 4 from the high one. Both are within reach, so the
  // order of the hits is what counts.
  std::vector<scene::NodeHit> hits = scene::hitTestNodes(scene, vp, 0, HITTYPE_POINT, 1, &nearLow);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].node, low);
  EXPECT_EQ(hits[0].distance, 1u);
  EXPECT_EQ(hits[1].node, high);
  EXPECT_EQ(hits[1].distance, 4u);

  // Rows 46 to 54 (low) and 43 to 51 (high).
  const IPoint2 box[2] = {{40, 44}, {60, 60}};
  // The crossing flag is 0, so a node must lie wholly in rows 44 to 60. The high triangle's tip on
  // row 43 puts it out by one row.
  hits = scene::hitTestNodes(scene, vp, 0, HITTYPE_BOX, 0, box);
  ASSERT_EQ(hits.size(), 1u) << "only the low triangle lies wholly inside";
  EXPECT_EQ(hits[0].node, low);
}

TEST_F(SceneDrawing, OtherObjectsAreHitThroughTheirOwnHitTest) {
  auto* own = new OwnDisplay;
  Node* n = scene.createNode("Own", nullptr, own);
  // The object is asked but answers 0, which counts as a miss. The mouse point reaches it
  // unchanged, in window pixels.
  EXPECT_EQ(scene::nodeAt(scene, vp, 0, {12, 34}), nullptr);
  ASSERT_EQ(own->asked.size(), 1u);
  EXPECT_EQ(own->asked[0].x, 12);
  EXPECT_EQ(own->asked[0].y, 34);
  own->answer = 1;
  EXPECT_EQ(scene::nodeAt(scene, vp, 0, {12, 34}), n);
}

TEST_F(SceneDrawing, TheSceneBoxHoldsMeshesAndObjectsOwnBoxes) {
  meshAt("Tri", {-20, 0, 0});
  scene.createNode("Own", nullptr, new OwnDisplay);
  // The low corner comes from the triangle, 4 units around (-20, 0, 0), and the high corner from
  // the box OwnDisplay reports.
  const Box3 box = scene::sceneBox(scene, vp, 0);
  EXPECT_EQ(box.pmin, Point3(-24, -4, 0));
  EXPECT_EQ(box.pmax, Point3(51, 61, 71));
}

}  // namespace
