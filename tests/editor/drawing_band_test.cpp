// The XOR rubber band of the region tools, drawn into the back buffer.
#include <gtest/gtest.h>

#include <vector>

#include "editor/modes.h"
#include "editor/view_fixture.h"

using namespace skelvane;

namespace {

class RubberBand : public EditorViewTest {
 protected:
  void SetUp() override {
    EditorViewTest::SetUp();
    // A pattern, so that every inverted pixel shows.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) surface().setPixel(x, y, platform::rgb(x * 2, y * 2, (x + y) & 0xFF));
  }
  std::vector<platform::Colour> pixels() { return {surface().pixels(), surface().pixels() + W * H}; }
  void span(int anchorX, int anchorY, int pointX, int pointY) {
    ed().input.anchorX = anchorX;
    ed().input.anchorY = anchorY;
    ed().input.pointX = pointX;
    ed().input.pointY = pointY;
  }
};

// A pixel of the band between columns l..r and rows t..b: on the two-pixel
// ring running over l-1, l, r-1, r and t-1, t, b-1, b, except the four 2 x 2
// corner squares.
bool onBand(int x, int y, int l, int t, int r, int b) {
  const bool edgeColumn = x == l - 1 || x == l || x == r - 1 || x == r;
  const bool edgeRow = y == t - 1 || y == t || y == b - 1 || y == b;
  const bool inside = x >= l - 1 && x <= r && y >= t - 1 && y <= b;
  return inside && (edgeColumn != edgeRow);
}

TEST_F(RubberBand, InvertsATwoPixelRingWithoutItsCornersAndTwiceRestores) {
  const std::vector<platform::Colour> before = pixels();
  span(90, 70, 30, 40);  // the point above and left of the anchor
  invertBand();
  int changed = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const platform::Colour was = before[y * W + x];
      if (onBand(x, y, 30, 40, 90, 70)) {
        EXPECT_EQ(pixel(x, y), was ^ 0xFFFFFFu) << x << ", " << y;
        ++changed;
      } else {
        EXPECT_EQ(pixel(x, y), was) << x << ", " << y;
      }
    }
  // Two rows of 62 and two columns of 32, less the eight corner pixels twice over.
  EXPECT_EQ(changed, 2 * 2 * 62 + 2 * 2 * 32 - 4 * 4 * 2);
  invertBand();
  EXPECT_EQ(pixels(), before);
}

TEST_F(RubberBand, ABandOfNoWidthShowsOnlyItsTopAndBottom) {
  const std::vector<platform::Colour> before = pixels();
  auto inverted = [&](int x, int y) { return pixel(x, y) == (before[y * W + x] ^ 0xFFFFFFu); };
  span(50, 50, 50, 50);
  invertBand();
  // All four edges cover the same 2 x 2 square: inverted four times.
  EXPECT_EQ(pixels(), before);
  span(50, 50, 50, 60);
  invertBand();
  // The left and right edges cover the same columns and cancel out.
  for (int x : {49, 50}) {
    EXPECT_EQ(pixel(x, 55), before[55 * W + x]);
    for (int y : {49, 50, 59, 60}) EXPECT_TRUE(inverted(x, y)) << x << ", " << y;
  }
  invertBand();
  EXPECT_EQ(pixels(), before);
}

TEST_F(RubberBand, MarksTheBandForRepaintWithinTheViewportRows) {
  addBars();  // the viewport rows are 18 to 79
  const std::vector<platform::Colour> before = pixels();
  span(30, 10, 90, 50);
  invertBand();
  const platform::Rect marked = ws.invalidRegion(ed().window.handle);
  EXPECT_EQ(marked.left, 29);
  EXPECT_EQ(marked.top, 18);
  EXPECT_EQ(marked.right, 91);
  EXPECT_EQ(marked.bottom, 51);
  // The rows under the toolbar are inverted all the same, so a second band restores them.
  EXPECT_EQ(pixel(60, 9), before[9 * W + 60] ^ 0xFFFFFFu);
  invertBand();
  EXPECT_EQ(pixels(), before);
}

}  // namespace
