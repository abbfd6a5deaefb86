/*
 * Checks the starting state of a Surface, its pen and brush selection and pixel layout, and the
 * drawing of single pixels and boxes. Where the shape matters, the result is compared as a text
 * picture; where exact colours matter, pixelsOf copies the raw values for comparison. The last
 * test puts fillRect, invertRect, rectangle and ellipse through the same boxes without area, which
 * must leave the surface blank.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "picture.h"
#include "platform/surface.h"

namespace {

using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::Surface;

// A surface whose every pixel has a colour of its own.
Surface patterned(int width, int height) {
  Surface s(width, height);
  // Red follows the column and green the row, so that a change at the wrong place shows up: pixel
  // (2, 1) gets rgb(37, 34, 14).
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.setPixel(x, y, platform::rgb(17 * x + 3, 29 * y + 5, 7 * x * y));
  return s;
}

// Returns a copy in memory order, which later drawing on the surface does not change.
std::vector<Colour> pixelsOf(const Surface& s) { return {s.pixels(), s.pixels() + s.stride() * s.height()}; }

TEST(SurfaceState, StartsBlackWithBlackPenWhiteBrushAtOrigin) {
  Surface s(3, 2);
  EXPECT_EQ(s.width(), 3);
  EXPECT_EQ(s.height(), 2);
  EXPECT_EQ(s.stride(), 3);
  EXPECT_EQ(pixelsOf(s), std::vector<Colour>(6, 0x000000));
  EXPECT_EQ(s.pen(), 0x000000u);
  EXPECT_EQ(s.brush(), platform::solidBrush(0xFFFFFF));
  EXPECT_EQ(s.position(), (Point{0, 0}));
}

TEST(SurfaceState, SelectingGivesBackWhatItReplaces) {
  Surface s(1, 1);
  EXPECT_EQ(s.selectPen(platform::rgb(0, 128, 0)), 0x000000u);
  // The returned green proves that the first selection took effect, and not only that it reported
  // the old pen.
  EXPECT_EQ(s.selectPen(0xFF00FF), 0x008000u);
  EXPECT_EQ(s.pen(), 0xFF00FFu);
  EXPECT_EQ(s.selectBrush(platform::hollowBrush()), platform::solidBrush(0xFFFFFF));
  EXPECT_EQ(s.selectBrush(platform::solidBrush(0xC0C0C0)), platform::hollowBrush());
  EXPECT_EQ(s.brush(), platform::solidBrush(0xC0C0C0));
}

TEST(SurfaceState, PixelsAreRowMajorTopRowFirstWithTheTopByteClear) {
  // 192, 128 and 255 are C0, 80 and FF in hex: red takes the highest of the three bytes and blue
  // the lowest.
  EXPECT_EQ(platform::rgb(192, 128, 255), 0xC080FFu);
  Surface s(4, 3);
  s.setPixel(3, 1, 0xAB123456);
  s.setPixel(0, 2, platform::rgb(255, 0, 0));
  EXPECT_EQ(s.pixels()[1 * s.stride() + 3], 0x123456u);
  EXPECT_EQ(s.pixels()[2 * s.stride() + 0], 0xFF0000u);
  EXPECT_EQ(s.pixel(3, 1), 0x123456u);
  // A pen with a top byte draws without it too.
  s.selectPen(0xFF00FF00);
  s.moveTo(0, 0);
  s.lineTo(1, 0);
  EXPECT_EQ(s.pixel(0, 0), 0x00FF00u);
}

TEST(FillRect, RightAndBottomAreExclusive) {
  const char* expected =
      "......\n"
      ".###..\n"
      ".###..\n"
      "......\n";
  Surface s = picture::blankLike(expected);
  // The edges 1 and 4 cover columns 1 to 3, and the edges 1 and 3 cover rows 1 and 2.
  s.fillRect({1, 1, 4, 3}, picture::INK);
  EXPECT_EQ(picture::of(s), expected);
}

TEST(Rectangle, PenOnTheOutermostPixelsBrushInside) {
  const char* expected =
      ".#####.\n"
      ".#ooo#.\n"
      ".#ooo#.\n"
      ".#####.\n"
      "...#...\n";
  Surface s = picture::blankLike(expected);
  s.rectangle(1, 0, 6, 4);
  // A box of a single pixel has no inside, so the pen alone draws it.
  s.rectangle(3, 4, 4, 5);
  EXPECT_EQ(picture::of(s), expected);
}

TEST(Rectangle, HollowBrushDrawsOnlyTheBorder) {
  const char* expected =
      "#####\n"
      "#ooo#\n"
      "#####\n";
  Surface s = picture::blankLike(expected);
  // Painted beforehand so that the test can tell an untouched inside from one painted over.
  s.fillRect({0, 0, 5, 3}, picture::FILL);
  s.selectBrush(platform::hollowBrush());
  s.rectangle(0, 0, 5, 3);
  EXPECT_EQ(picture::of(s), expected);
}

TEST(InvertRect, FlipsEveryColourBitInsideExclusiveBounds) {
  Surface s = patterned(5, 4);
  const Surface before = s;
  s.invertRect({1, 1, 4, 3});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
      // Exclusive or with FFFFFF turns over the three colour bytes and leaves the top byte clear:
      // 25220E at (2, 1) becomes DADDF1.
      EXPECT_EQ(s.pixel(x, y), inside ? before.pixel(x, y) ^ 0xFFFFFF : before.pixel(x, y)) << x << "," << y;
    }
}

TEST(InvertRect, TwiceRestoresExactlyEvenWhenOverlappingAndClipped) {
  Surface s = patterned(9, 7);
  const std::vector<Colour> before = pixelsOf(s);
  // The third and fourth rectangles reach past the surface, and several overlap, so some pixels
  // are inverted more than once.
  const Rect rects[] = {{1, 1, 5, 4}, {3, 2, 8, 6}, {-3, -2, 2, 9}, {6, 5, 20, 20}, {0, 0, 9, 7}};
  for (const Rect& r : rects) s.invertRect(r);
  // Without this, an invertRect that did nothing would pass the test.
  EXPECT_NE(pixelsOf(s), before);
  // Goes through the rectangles in the order 2, 4, 1, 3, 0, each exactly once. The order may
  // differ from the first round because an inversion depends only on how often a pixel is hit.
  for (int i = 4; i >= 0; --i) s.invertRect(rects[(i * 3) % 5]);
  EXPECT_EQ(pixelsOf(s), before);
}

TEST(InvertRect, RubberBandLeavesItsCornerSquaresAsTheyWere) {
  // The editor's two-pixel band for the corners (2, 1) and (6, 4).
  const char* expected =
      "...##....\n"
      "...##....\n"
      ".##..##..\n"
      "...##....\n"
      "...##....\n"
      ".........\n";
  Surface s = picture::blankLike(expected);
  const int left = 2, top = 1, right = 6, bottom = 4;
  // Four strips, each two pixels thick. Neighbouring strips overlap in a 2 x 2 square at each
  // corner, which is inverted twice and so looks untouched.
  auto band = [&] {
    s.invertRect({left - 1, top - 1, right + 1, top + 1});
    s.invertRect({right - 1, top - 1, right + 1, bottom + 1});
    s.invertRect({left - 1, bottom - 1, right + 1, bottom + 1});
    s.invertRect({left - 1, top - 1, left + 1, bottom + 1});
  };
  band();
  EXPECT_EQ(picture::of(s), expected);
  band();
  EXPECT_EQ(pixelsOf(s), std::vector<Colour>(9 * 6, picture::PAPER));
}

TEST(SetPixel, OnlyOnTheSurface) {
  const char* expected =
      "#..\n"
      "..#\n";
  Surface s = picture::blankLike(expected);
  s.setPixel(0, 0, picture::INK);
  s.setPixel(2, 1, picture::INK);
  // Both coordinates have to be checked on their own: in a row-major buffer three pixels wide, (3,
  // 0) would be index 3, which belongs to pixel (0, 1).
  for (Point p : {Point{-1, 0}, Point{3, 0}, Point{0, -1}, Point{0, 2}, Point{3, 1}, Point{-1, 1}})
    s.setPixel(p.x, p.y, picture::FILL);
  EXPECT_EQ(picture::of(s), expected);
}

// Gives drawing calls with different parameters one signature, so that a single loop can run them
// all.
struct Shape {
  const char* name;
  std::function<void(Surface&, const Rect&)> draw;
};

TEST(EmptyBoxes, DrawNothing) {
  const Shape shapes[] = {
      {"fillRect", [](Surface& s, const Rect& r) { s.fillRect(r, picture::INK); }},
      {"invertRect", [](Surface& s, const Rect& r) { s.invertRect(r); }},
      {"rectangle", [](Surface& s, const Rect& r) { s.rectangle(r.left, r.top, r.right, r.bottom); }},
      {"ellipse", [](Surface& s, const Rect& r) { s.ellipse(r.left, r.top, r.right, r.bottom); }},
  };
  // In order: no width, no height, left and right swapped, top and bottom swapped, both swapped,
  // and neither width nor height.
  const Rect boxes[] = {{2, 2, 2, 5}, {2, 2, 5, 2}, {5, 2, 2, 5}, {2, 5, 5, 2}, {5, 5, 2, 2}, {3, 3, 3, 3}};
  for (const Shape& shape : shapes)
    for (const Rect& r : boxes) {
      SCOPED_TRACE(testing::Message() << shape.name << " " << r.left << "," << r.top << "," << r.right << ","
                                      << r.bottom);
      Surface s(8, 8);
      s.selectPen(picture::INK);
      s.selectBrush(platform::solidBrush(picture::FILL));
      shape.draw(s, r);
      EXPECT_EQ(pixelsOf(s), std::vector<Colour>(64, picture::PAPER));
    }
}

}  // namespace
