#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "picture.h"
#include "platform/surface.h"

namespace {

using platform::Colour;
using platform::Rect;
using platform::Surface;

std::vector<Colour> pixelsOf(const Surface& s) { return {s.pixels(), s.pixels() + s.stride() * s.height()}; }

// Shapes reaching over every edge and corner of a 10 x 8 surface, moved by (ox, oy).
void drawAcrossTheEdges(Surface& s, int ox, int oy) {
  s.selectPen(picture::INK);
  s.selectBrush(platform::solidBrush(picture::FILL));
  const int lines[][4] = {{-5, -3, 14, 11}, {-20, 4, 30, 2}, {4, -20, 6, 30}, {12, -4, -3, 9}, {9, 3, 25, 5},
                          {3, 7, 4, 20},    {-7, -1, 2, -9}, {5, 0, 5, -6},  {0, 9, 9, 8},   {-1, 0, -1, 7}};
  for (const auto& l : lines) {
    s.moveTo(l[0] + ox, l[1] + oy);
    s.lineTo(l[2] + ox, l[3] + oy);
  }
  const int ellipses[][4] = {{-4, -3, 6, 5}, {6, 2, 15, 7}, {2, 5, 9, 13}, {-6, 2, 3, 6}, {-10, -10, 20, 18}};
  for (const auto& e : ellipses) s.ellipse(e[0] + ox, e[1] + oy, e[2] + ox, e[3] + oy);
  s.selectBrush(platform::hollowBrush());
  s.ellipse(-3 + ox, 1 + oy, 13 + ox, 7 + oy);
  s.selectBrush(platform::solidBrush(0x00FF00));
  s.rectangle(-2 + ox, -2 + oy, 4 + ox, 3 + oy);
  s.rectangle(7 + ox, 5 + oy, 12 + ox, 10 + oy);
  s.fillRect({-5 + ox, 6 + oy, 2 + ox, 20 + oy}, 0x0000FF);
  const Rect inverted[] = {{-3, 2, 3, 4}, {8, -1, 12, 3}, {2, 6, 7, 12}, {-1, -1, 11, 9}};
  for (const Rect& r : inverted) s.invertRect({r.left + ox, r.top + oy, r.right + ox, r.bottom + oy});
  for (int i = -1; i <= 10; ++i) {
    s.setPixel(i + ox, -1 + oy, 0xFF0000);
    s.setPixel(i + ox, 8 + oy, 0xFF0000);
    s.setPixel(-1 + ox, i + oy, 0xFF0000);
    s.setPixel(10 + ox, i + oy, 0xFF0000);
  }
}

TEST(Clipping, ClippedDrawingIsTheWindowOfTheUnclippedOne) {
  constexpr int W = 10, H = 8, MARGIN = 30;
  Surface small(W, H), large(W + 2 * MARGIN, H + 2 * MARGIN);
  drawAcrossTheEdges(small, 0, 0);
  drawAcrossTheEdges(large, MARGIN, MARGIN);
  int drawn = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      EXPECT_EQ(small.pixel(x, y), large.pixel(x + MARGIN, y + MARGIN)) << x << "," << y;
      drawn += small.pixel(x, y) != picture::PAPER;
    }
  // The shapes cover most of the small surface, so two blank surfaces cannot pass.
  EXPECT_GT(drawn, W * H / 2);
}

TEST(Clipping, ShapesWhollyOutsideChangeNothing) {
  Surface s(6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) s.setPixel(x, y, platform::rgb(40 * x, 50 * y, 90));
  const std::vector<Colour> before = pixelsOf(s);
  s.selectPen(picture::INK);
  s.selectBrush(platform::solidBrush(picture::FILL));
  // Boxes just beyond each edge, and far away.
  const Rect boxes[] = {{-4, 0, 0, 5}, {6, 0, 10, 5}, {0, -3, 6, 0}, {0, 5, 6, 9},
                        {INT_MIN, INT_MIN, -1, -1}, {6, 5, INT_MAX, INT_MAX}, {INT_MIN, 5, INT_MAX, INT_MAX}};
  for (const Rect& r : boxes) {
    s.fillRect(r, picture::INK);
    s.invertRect(r);
    s.rectangle(r.left, r.top, r.right, r.bottom);
    s.ellipse(r.left, r.top, r.right, r.bottom);
  }
  // Lines beside each edge, lines ending on an edge pixel from outside, and lines between extremes.
  const int lines[][4] = {{-1, -5, -1, 20}, {6, -5, 6, 20}, {-5, -1, 20, -1}, {-5, 5, 20, 5}, {-3, 2, 0, 2},
                          {2, -4, 2, 0}, {INT_MIN, INT_MIN, INT_MAX, INT_MIN}, {INT_MAX, INT_MAX, INT_MIN, INT_MAX},
                          {INT_MIN, INT_MAX, INT_MAX, INT_MIN}, {INT_MIN, INT_MIN, INT_MIN, INT_MAX}};
  for (const auto& l : lines) {
    s.moveTo(l[0], l[1]);
    s.lineTo(l[2], l[3]);
  }
  s.setPixel(INT_MIN, INT_MAX, picture::INK);
  EXPECT_EQ(pixelsOf(s), before);
}

TEST(Clipping, LinesBetweenFarPointsCrossExactly) {
  Surface s(5, 4);
  s.selectPen(picture::INK);
  // A full row and a full column from one extreme to the other.
  s.moveTo(INT_MIN, 2);
  s.lineTo(INT_MAX, 2);
  s.moveTo(INT_MAX, 2);
  s.lineTo(INT_MIN, 2);
  s.moveTo(1, INT_MIN);
  s.lineTo(1, INT_MAX);
  EXPECT_EQ(picture::of(s),
            ".#...\n"
            ".#...\n"
            "#####\n"
            ".#...\n");

  // Exactly 45 degrees from a billion pixels away.
  Surface d(4, 4);
  d.selectPen(picture::INK);
  d.moveTo(-1000000000, -1000000000);
  d.lineTo(1000000000, 1000000000);
  EXPECT_EQ(picture::of(d),
            "#...\n"
            ".#..\n"
            "..#.\n"
            "...#\n");
}

TEST(Clipping, FarLineKeepsItsHalfAwayFromItsStart) {
  // From (-1e9, 0) to (1e9, 1) the offset passes one half at x = 0: that
  // pixel and all after it are on row 1. Backwards, from (1e9, 1), the same
  // half falls at x = 0 too, which goes to row 0.
  Surface forwards(4, 2), backwards(4, 2);
  forwards.selectPen(picture::INK);
  backwards.selectPen(picture::INK);
  forwards.moveTo(-1000000000, 0);
  forwards.lineTo(1000000000, 1);
  backwards.moveTo(1000000000, 1);
  backwards.lineTo(-1000000000, 0);
  EXPECT_EQ(picture::of(forwards),
            "....\n"
            "####\n");
  EXPECT_EQ(picture::of(backwards),
            "#...\n"
            ".###\n");
}

TEST(Clipping, EllipseFarLargerThanTheSurfaceFillsItWithTheBrush) {
  Surface s(7, 3);
  s.selectPen(picture::INK);
  s.selectBrush(platform::solidBrush(picture::FILL));
  s.ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(pixelsOf(s), std::vector<Colour>(21, picture::FILL));
  // Its outline crosses the surface where the box's middle row meets its left edge.
  Surface edge(3, 3);
  edge.selectPen(picture::INK);
  edge.selectBrush(platform::solidBrush(picture::FILL));
  edge.ellipse(0, -1000001, 2000001, 1000000);
  EXPECT_EQ(picture::of(edge),
            "#oo\n"
            "#oo\n"
            "#oo\n");
}

TEST(Clipping, EmptySurfacesTakeEveryOperation) {
  for (Surface s : {Surface(0, 0), Surface(-3, 5), Surface(4, -1)}) {
    EXPECT_EQ(s.width() * s.height(), 0);
    s.fillRect({-5, -5, 5, 5}, picture::INK);
    s.invertRect({-5, -5, 5, 5});
    s.rectangle(-5, -5, 5, 5);
    s.ellipse(-5, -5, 5, 5);
    s.setPixel(0, 0, picture::INK);
    s.moveTo(-5, -5);
    s.lineTo(5, 5);
    EXPECT_EQ(s.position(), (platform::Point{5, 5}));
  }
}

}  // namespace
