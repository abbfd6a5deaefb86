// Painting the mesh by influence values: facing, shading, depth order and the
// guard band, on the small front view of the drawing fixture (screen x =
// 64 + world x, screen y = 48 - world z, depth = world y + 10).
#include <gtest/gtest.h>

#include "editor/drawing.h"
#include "editor/visualise.h"
#include "support/allocation_watch.h"
#include "view_fixture.h"

using namespace skelvane;

namespace {

class PaintInfluence : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    clearBackBuffer(false);
  }
  // The world point shown at screen (x, y), depth more than the eye's.
  static Point3 at(float x, float y, float depth) { return {x - 64.0f, depth - 10.0f, 48.0f - y}; }
  void mesh(const std::vector<Point3>& vertices, const std::vector<std::array<int, 3>>& faces) {
    setMesh(vertices, faces, std::vector<uint32_t>(faces.size(), 7), std::vector<uint8_t>(vertices.size(), 0));
  }
};

// Screen (10, 10), (10, 30), (30, 10): front-facing, seen head-on.
const std::vector<std::array<int, 3>> ONE_FACE = {{0, 1, 2}};

TEST_F(PaintInfluence, AFaceSeenHeadOnShowsTheValuesColourAtFullShade) {
  mesh({at(10, 10, 5), at(10, 30, 5), at(30, 10, 5)}, ONE_FACE);
  const float values[] = {0.5f, 0.5f, 0.5f};
  ASSERT_TRUE(paintInfluence(values));
  EXPECT_EQ(pixel(12, 12), platform::rgb(0, 255, 0));
  EXPECT_EQ(pixel(10, 30), platform::rgb(0, 255, 0));
  EXPECT_EQ(pixel(25, 25), BACKGROUND_COLOUR) << "beyond the hypotenuse";
  EXPECT_EQ(count(platform::rgb(0, 255, 0)), 21 * 22 / 2) << "rows 10-30, each from x 10 to 40 - y";
  const EditorRect& d = ed().frame.dirty;
  EXPECT_EQ(d.left, 10);
  EXPECT_EQ(d.top, 10);
  EXPECT_EQ(d.right, 30);
  EXPECT_EQ(d.bottom, 30);
}

TEST_F(PaintInfluence, ValuesAreInterpolatedAcrossTheFace) {
  mesh({at(10, 10, 5), at(10, 30, 5), at(30, 10, 5)}, ONE_FACE);
  const float values[] = {0.0f, 1.0f, 0.0f};
  ASSERT_TRUE(paintInfluence(values));
  EXPECT_EQ(pixel(10, 10), platform::rgb(0, 0, 255));
  EXPECT_EQ(pixel(10, 30), platform::rgb(255, 0, 0));
  EXPECT_EQ(pixel(10, 20), platform::rgb(0, 255, 0)) << "half way: 0.5";
}

TEST_F(PaintInfluence, ALightOnlyHalfFacingTheFaceShadesItAt128) {
  // Normal (0, -20, 34.4) / 39.79: -normal . forward = 0.5026, shade 128.
  mesh({{0, 0, 0}, {20, 0, 0}, {0, 34.4f, 20}}, ONE_FACE);
  const float values[] = {0.5f, 0.5f, 0.5f};
  ASSERT_TRUE(paintInfluence(values));
  const int painted = count(platform::rgb(0, 128, 0));
  EXPECT_GT(painted, 150);
  EXPECT_EQ(painted + count(BACKGROUND_COLOUR), W * H) << "every painted pixel at shade 128";
}

TEST_F(PaintInfluence, BackFacingAndDegenerateFacesPaintNothing) {
  const float values[] = {0.5f, 0.5f, 0.5f};
  mesh({at(10, 10, 5), at(30, 10, 5), at(10, 30, 5)}, ONE_FACE);
  ASSERT_TRUE(paintInfluence(values));
  EXPECT_EQ(count(BACKGROUND_COLOUR), W * H) << "back-facing";
  mesh({at(10, 10, 5), at(20, 20, 5), at(30, 30, 5)}, ONE_FACE);
  ASSERT_TRUE(paintInfluence(values));
  EXPECT_EQ(count(BACKGROUND_COLOUR), W * H) << "on one line";
  // Their corners still reach the dirty rectangle.
  EXPECT_EQ(ed().frame.dirty.left, 10);
  EXPECT_EQ(ed().frame.dirty.bottom, 30);
}

TEST_F(PaintInfluence, TheNearerFaceWinsAndAtEqualDepthTheEarlierOne) {
  struct Case {
    float firstDepth, secondDepth;
    platform::Colour shown;
  };
  // The first face is blue (value 0), the second red (value 1), both over the same pixels.
  const Case cases[] = {{5, 5, platform::rgb(0, 0, 255)},
                        {5, 3, platform::rgb(255, 0, 0)},
                        {3, 5, platform::rgb(0, 0, 255)}};
  for (const Case& c : cases) {
    clearBackBuffer(false);
    mesh({at(10, 10, c.firstDepth), at(10, 30, c.firstDepth), at(30, 10, c.firstDepth), at(10, 10, c.secondDepth),
          at(10, 30, c.secondDepth), at(30, 10, c.secondDepth)},
         {{0, 1, 2}, {3, 4, 5}});
    const float values[] = {0, 0, 0, 1, 1, 1};
    ASSERT_TRUE(paintInfluence(values));
    EXPECT_EQ(pixel(12, 12), c.shown) << c.firstDepth << " " << c.secondDepth;
    EXPECT_EQ(count(c.shown), 21 * 22 / 2);
  }
}

TEST_F(PaintInfluence, AFaceWithACornerBeyondTheGuardBandIsDroppedWhole) {
  struct Case {
    float farX;  // screen x of face 1's last corner; the band ends at 5 widths
    bool painted;
  };
  for (const Case c : {Case{5.0f * W + 1, false}, Case{5.0f * W - 1, true}}) {
    SCOPED_TRACE(c.farX);
    clearBackBuffer(false);
    ed().frame.dirty = ed().frame.empty;
    // Face 1 reaches its corners (50, 20) and (50, 40) before the far one.
    mesh({at(10, 10, 5), at(10, 30, 5), at(30, 10, 5), at(50, 20, 5), at(50, 40, 5), at(c.farX, 20, 5)},
         {{0, 1, 2}, {3, 4, 5}});
    const float values[] = {1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(paintInfluence(values));
    EXPECT_EQ(pixel(12, 12), platform::rgb(255, 0, 0)) << "face 0";
    EXPECT_EQ(pixel(52, 25), c.painted ? platform::rgb(255, 0, 0) : BACKGROUND_COLOUR) << "face 1";
    EXPECT_EQ(ed().frame.dirty.right, c.painted ? int(c.farX) : 50);
    EXPECT_EQ(ed().frame.dirty.bottom, 40);
  }
}

TEST_F(PaintInfluence, PixelsOutsideTheBackBufferAreClipped) {
  // A face far larger than the buffer, still inside the guard band.
  mesh({at(-300, -200, 5), at(-300, 450, 5), at(500, -200, 5)}, ONE_FACE);
  const float values[] = {0.25f, 0.25f, 0.25f};
  ASSERT_TRUE(paintInfluence(values));
  EXPECT_EQ(count(platform::rgb(0, 255, 255)), W * H);
}

TEST_F(PaintInfluence, FailsWithoutPaintingWhenTheDepthBufferCannotBeHad) {
  if (!AllocationWatch::available()) GTEST_SKIP() << "the sanitizer owns the allocator";
  mesh({at(10, 10, 5), at(10, 30, 5), at(30, 10, 5)}, ONE_FACE);
  const float values[] = {0.5f, 0.5f, 0.5f};
  const EditorRect before = ed().frame.dirty;
  bool painted = true;
  {
    AllocationWatch watch;
    watch.refuseFrom(sizeof(float) * W * H);
    painted = paintInfluence(values);
  }
  EXPECT_FALSE(painted);
  EXPECT_EQ(count(BACKGROUND_COLOUR), W * H);
  EXPECT_EQ(ed().frame.dirty.left, before.left);
  EXPECT_EQ(ed().frame.dirty.right, before.right);
}

}  // namespace
