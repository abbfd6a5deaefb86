// The skeleton icon as the viewport draws it: colours by node state, the
// rendering limits around the drawing, the module's icon material.
#include <gtest/gtest.h>

#include "recording_viewport.h"
#include "scene/view/scene_drawing.h"
#include "module/startup.h"
#include "ui/module_instance.h"
#include "model/iconmaterial.h"
#include "support/warp_fixture.h"

using namespace skelvane;

namespace {

using IconDisplay = WarpTest;

// Selection wins over freezing: a node that is both is drawn white. A node that is only frozen
// keeps the colour already set in the window, so the test puts in one that matches neither of the
// others.
TEST_F(IconDisplay, TheLineColourFollowsSelectionAndFreezing) {
  struct Case {
    bool selected, frozen;
    Point3 colour;
  };
  const Point3 hostColour(0.1f, 0.2f, 0.3f);
  const Case cases[] = {
      {false, false, {0.7f, 0.0f, 0.0f}},
      {true, false, {1.0f, 1.0f, 1.0f}},
      {true, true, {1.0f, 1.0f, 1.0f}},
      {false, true, hostColour},
  };
  for (const Case& c : cases) {
    warpNode->setSelected(c.selected);
    warpNode->setFrozen(c.frozen);
    RecordingViewport vp;
    vp.gw.colour = hostColour;
    EXPECT_EQ(warp->Display(0, warpNode, &vp, 0), 0);
    // Without a line the loop below would check nothing and pass.
    ASSERT_FALSE(vp.gw.lines.empty());
    for (const DrawnLine& line : vp.gw.lines)
      EXPECT_EQ(line.colour, c.colour) << "selected " << c.selected << " frozen " << c.frozen;
  }
}

TEST_F(IconDisplay, TheLimitsKeepOnlyTheZBufferAndAddCullingWhileTheIconDraws) {
  const DWORD savedLimits[] = {0, GW_Z_BUFFER, GW_Z_BUFFER | GW_TEXTURE | GW_PICK, 0xFFFFFFFFu, GW_FLAT};
  for (DWORD saved : savedLimits) {
    RecordingViewport vp;
    vp.gw.limits = saved;
    warp->Display(0, warpNode, &vp, 0);
    ASSERT_FALSE(vp.gw.lines.empty());
    // Bit 0x20 is kept from the saved limits and 0x101 is always added: saved 0 gives 0x101, and
    // saved 0xFFFFFFFF gives 0x121.
    EXPECT_EQ(vp.gw.lines.front().limits, (saved & 0x20u) | 0x101u) << std::hex << saved;
    EXPECT_EQ(vp.gw.limits, saved) << "restored after drawing";
  }
}

TEST_F(IconDisplay, DrawsInTheNodesObjectTransformation) {
  warpNode->setLocalTM(TransMatrix(Point3(5, 6, 7)));
  // The offset applies before the node's own matrix, so its scale leaves the translation at (5, 6,
  // 7). The other way round it would be (10, 12, 14).
  warpNode->setObjectOffset(ScaleMatrix(Point3(2, 2, 2)));
  RecordingViewport vp;
  warp->Display(0, warpNode, &vp, 0);
  ASSERT_FALSE(vp.gw.lines.empty());
  EXPECT_EQ(vp.gw.lines.front().tm, warpNode->GetObjectTM(0));
  EXPECT_EQ(vp.gw.lines.front().tm.GetTrans(), Point3(5, 6, 7));
}

TEST_F(IconDisplay, BackCullingLeavesOutTheFarSideOfTheIcon) {
  // Large enough that the recording window's whole pixels tell the faces' turn.
  warpNode->setLocalTM(ScaleMatrix(Point3(100, 100, 100)));
  RecordingViewport vp;
  warp->Display(0, warpNode, &vp, 0);
  // All 72 faces, each one closed polyline, with the ones facing away culled.
  EXPECT_GT(vp.gw.lines.size(), 0u);
  EXPECT_LT(vp.gw.lines.size(), 72u);
}

TEST_F(IconDisplay, TheIconIsDrawnWithTheModulesMaterial) {
  Material* material = iconMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->Kd, Point3(0.7f, 0.0f, 0.0f));
  EXPECT_EQ(material->Ks, Point3(0.7f, 0.0f, 0.0f));
  EXPECT_EQ(material->shadeLimit, 0x101u);

  RecordingViewport vp;
  warp->Display(0, warpNode, &vp, 0);
  // Exactly one material may be set for the whole icon, not one for each face.
  ASSERT_EQ(vp.gw.materials.size(), 1u);
  EXPECT_EQ(vp.gw.materials[0].Kd, material->Kd);
  EXPECT_EQ(vp.gw.materials[0].shadeLimit, material->shadeLimit);
}

TEST(IconMaterial, LivesFromModuleStartUpToShutDown) {
  // The handle is read before the shutdown because the entry call needs it. Starting the module
  // again also leaves the material in place for tests that run later.
  const platform::ModuleHandle instance = moduleInstance();
  ASSERT_NE(instance, nullptr);
  ASSERT_NE(iconMaterial(), nullptr);
  SkelvaneModuleExit();
  EXPECT_EQ(iconMaterial(), nullptr);
  ASSERT_EQ(SkelvaneModuleEntry(instance), 1);
  EXPECT_NE(iconMaterial(), nullptr);
}

// The pixels of the scene viewport: a top view of the icon at a unit a
// hundred pixels, nothing else in the scene.
class IconPixels : public WarpTest {
 protected:
  IconPixels() : vp(200, 200, scene::ViewType::Top) { vp.camera().setOrthoScale(0.01f); }
  // Draws the scene anew on each call, so changes to the node show up, then counts the pixels that
  // match the shaded colour exactly.
  int pixelsOf(const Point3& colour) {
    scene::drawScene(scene, vp, 0);
    const platform::Colour c = scene::surfaceColour(colour);
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) n += vp.surface().pixel(x, y) == c;
    return n;
  }
  scene::Viewport vp;
};

TEST_F(IconPixels, SelectedWhiteUnselectedDarkRedFrozenInTheHostsColour) {
  const Point3 darkRed(0.7f, 0.0f, 0.0f), white(1, 1, 1);
  EXPECT_GT(pixelsOf(darkRed), 100);
  EXPECT_EQ(pixelsOf(white), 0);
  // The tip of bone 0 at x = 0.646212 is column 164.
  EXPECT_EQ(vp.surface().pixel(164, 96), scene::surfaceColour(darkRed));

  warpNode->setSelected(true);
  EXPECT_GT(pixelsOf(white), 100);
  EXPECT_EQ(pixelsOf(darkRed), 0);

  warpNode->setSelected(false);
  warpNode->setFrozen(true);
  EXPECT_GT(pixelsOf(scene::FROZEN_COLOUR), 100);
  EXPECT_EQ(pixelsOf(darkRed), 0);
}

}  // namespace
