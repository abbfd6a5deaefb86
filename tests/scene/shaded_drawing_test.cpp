// The scene in a shaded viewport: faces where the wireframe draws lines,
// edges over them when asked, a selected mesh in colours of its own, and the
// helpers' lines over the faces that would hide them.
#include <gtest/gtest.h>

#include "scene/colour_count.h"
#include "scene/graph/box_object.h"
#include "scene/graph/helper_objects.h"
#include "scene/view/scene_drawing.h"

namespace {

using scene::Node;
using scene::Viewport;

// A box with a bone in its middle, in the user view framed on them.
class ShadedDrawingTest : public ::testing::Test {
 protected:
  // The zoom comes last because the scene's box must already hold both nodes. The camera then
  // stays put, so frames can be compared pixel by pixel.
  ShadedDrawingTest() : viewport(160, 120) {
    box = scene.createNode("Box", nullptr, new scene::BoxObject(20, 20, 20));
    bone = scene.createNode("Bone", nullptr, new scene::BoneObject);
    Matrix3 middle(true);
    middle.SetTrans({0, 0, 10});
    bone->setLocalTM(middle);
    viewport.camera().zoomExtents(scene::sceneBox(scene, viewport, 0));
  }
  // The pixels of a drawing in one of the modes.
  std::vector<platform::Colour> draw(bool shaded, bool edges) {
    viewport.setShaded(shaded);
    viewport.setEdgesOnShaded(edges);
    scene::drawScene(scene, viewport, 0);
    const platform::Surface& s = viewport.surface();
    // A copy, since the next drawing overwrites the surface.
    return {s.pixels(), s.pixels() + size_t(s.width()) * s.height()};
  }
  // Both frames must be of the same size: b is read up to the length of a.
  static int differing(const std::vector<platform::Colour>& a, const std::vector<platform::Colour>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }

  scene::Scene scene;
  Viewport viewport;
  Node* box;
  Node* bone;
};

TEST_F(ShadedDrawingTest, ShadingFillsTheFacesTheWireframeOutlines) {
  box->Hide(true);
  // This frame still holds the grid and the bone, so what differs from it is the box alone.
  const std::vector<platform::Colour> empty = draw(false, false);
  box->Hide(false);
  // The shaded frame is drawn second and stays on the surface, which the colour count at the end
  // depends on.
  const std::vector<platform::Colour> wire = draw(false, false), shaded = draw(true, false);
  const int lines = differing(empty, wire), faces = differing(empty, shaded);
  EXPECT_GT(lines, 0);
  EXPECT_GT(faces, 3 * lines) << "faces cover what lines only cross";
  EXPECT_GT(differing(wire, shaded), 0);
  EXPECT_EQ(countColour(viewport.surface(), scene::MESH_COLOUR), 0) << "no wireframe lines under the faces";
}

TEST_F(ShadedDrawingTest, WireframeOnShadedDrawsTheEdgesOverTheFacesOnly) {
  box->Hide(true);
  const std::vector<platform::Colour> empty = draw(true, false);
  box->Hide(false);
  const std::vector<platform::Colour> shaded = draw(true, false);
  EXPECT_EQ(countColour(viewport.surface(), scene::SHADED_EDGE_COLOUR), 0);
  const std::vector<platform::Colour> edged = draw(true, true);
  EXPECT_GT(countColour(viewport.surface(), scene::SHADED_EDGE_COLOUR), 40);
  // A pixel that shading left as it was in the empty frame lies outside the faces, so adding edges
  // must not change it either.
  for (size_t i = 0; i < shaded.size(); ++i)
    if (shaded[i] == empty[i]) ASSERT_EQ(edged[i], shaded[i]) << "an edge left the faces at pixel " << i;
}

TEST_F(ShadedDrawingTest, ASelectedMeshKeepsItsHighlight) {
  const std::vector<platform::Colour> plain = draw(true, true);
  box->setSelected(true);
  const std::vector<platform::Colour> chosen = draw(true, true);
  EXPECT_GT(differing(plain, chosen), 100);
  EXPECT_GT(countColour(viewport.surface(), scene::SELECTED_COLOUR), 40) << "its edges in the selection's colour";
  // The box is the only mesh, so its edges take the selection's colour instead of the usual one,
  // not as well as it.
  EXPECT_EQ(countColour(viewport.surface(), scene::SHADED_EDGE_COLOUR), 0);
}

TEST_F(ShadedDrawingTest, HelpersAreDrawnOverTheFaces) {
  box->Hide(true);
  draw(true, false);
  // The count without the box is the measure: if the box hid even one pixel of the bone's lines,
  // the second count would fall short of it.
  const int alone = countColour(viewport.surface(), scene::HELPER_COLOUR);
  ASSERT_GT(alone, 0);
  box->Hide(false);
  draw(true, false);
  EXPECT_EQ(countColour(viewport.surface(), scene::HELPER_COLOUR), alone) << "the bone inside the box still shows";
}

}  // namespace
