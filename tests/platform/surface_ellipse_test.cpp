/*
 * Compares what Surface::ellipse draws with hand-made pictures for chosen box sizes, then checks
 * general properties on all boxes from 1 x 1 to 16 x 16. A picture is text with one character per
 * pixel: picture::blankLike makes a blank surface of its size, and picture::of turns the drawn
 * surface back into text. The table tests rely on blankLike for the pen and the filled brush, as
 * they select neither. The property tests share forEveryBox, which draws each box on a fresh
 * surface and hands it to a check.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "picture.h"
#include "platform/surface.h"

namespace {

using platform::Surface;

struct EllipseCase {
  // Becomes the suffix of the generated test name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  // Size of the box without the margin, so the picture below has width + 2 columns and height + 2
  // rows.
  int width, height;
  // The box drawn at (1, 1) with a blank margin of one pixel all round; '#'
  // is the pen's outline, 'o' the brush's inside.
  const char* expected;
};

// Worked out in doubled coordinates about the box centre: a pixel is in when
// X² h² + Y² w² <= w² h², and on the outline when a 4-neighbour is out.
const EllipseCase ELLIPSE_CASES[] = {
    {"Box1x1", 1, 1,
     "...\n"
     ".#.\n"
     "...\n"},
    {"Box2x2", 2, 2,
     "....\n"
     ".##.\n"
     ".##.\n"
     "....\n"},
    {"Box3x3", 3, 3,
     ".....\n"
     ".###.\n"
     ".#o#.\n"
     ".###.\n"
     ".....\n"},
    {"Box4x4", 4, 4,
     "......\n"
     "..##..\n"
     ".#oo#.\n"
     ".#oo#.\n"
     "..##..\n"
     "......\n"},
    {"Box5x5", 5, 5,
     ".......\n"
     "..###..\n"
     ".#ooo#.\n"
     ".#ooo#.\n"
     ".#ooo#.\n"
     "..###..\n"
     ".......\n"},
    {"Box6x6", 6, 6,
     "........\n"
     "..####..\n"
     ".#oooo#.\n"
     ".#oooo#.\n"
     ".#oooo#.\n"
     ".#oooo#.\n"
     "..####..\n"
     "........\n"},
    {"Box1x4", 1, 4,
     "...\n"
     ".#.\n"
     ".#.\n"
     ".#.\n"
     ".#.\n"
     "...\n"},
    {"Box8x3", 8, 3,
     "..........\n"
     "..######..\n"
     ".#oooooo#.\n"
     "..######..\n"
     "..........\n"},
    {"Box3x8", 3, 8,
     ".....\n"
     "..#..\n"
     ".#o#.\n"
     ".#o#.\n"
     ".#o#.\n"
     ".#o#.\n"
     ".#o#.\n"
     ".#o#.\n"
     "..#..\n"
     ".....\n"},
    {"Box9x7", 9, 7,
     "...........\n"
     "...#####...\n"
     "..#ooooo#..\n"
     ".#ooooooo#.\n"
     ".#ooooooo#.\n"
     ".#ooooooo#.\n"
     "..#ooooo#..\n"
     "...#####...\n"
     "...........\n"},
    {"Box12x12", 12, 12,
     "..............\n"
     ".....####.....\n"
     "...##oooo##...\n"
     "..#oooooooo#..\n"
     "..#oooooooo#..\n"
     ".#oooooooooo#.\n"
     ".#oooooooooo#.\n"
     ".#oooooooooo#.\n"
     ".#oooooooooo#.\n"
     "..#oooooooo#..\n"
     "..#oooooooo#..\n"
     "...##oooo##...\n"
     ".....####.....\n"
     "..............\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EllipseCase; without it, failures would show the struct as raw bytes.
void PrintTo(const EllipseCase& c, std::ostream* os) { *os << c.name; }

class EllipsePicture : public testing::TestWithParam<EllipseCase> {};

// For the 4 x 4 box the limit w² h² is 256. The corner pixel has X = Y = -3 and gives 9 * 16 + 9 *
// 16 = 288, so it stays blank; its neighbour with X = -1 gives 16 + 144 = 160 and is drawn.
TEST_P(EllipsePicture, FilledWithTheBrushInsideThePenOutline) {
  const EllipseCase& c = GetParam();
  Surface s = picture::blankLike(c.expected);
  // Right and bottom are exclusive: a width of 4 gives the edges 1 and 5, which cover columns 1 to
  // 4 and leave column 5 as margin.
  s.ellipse(1, 1, 1 + c.width, 1 + c.height);
  EXPECT_EQ(picture::of(s), c.expected);
}

TEST_P(EllipsePicture, HollowBrushLeavesTheInsideAlone) {
  const EllipseCase& c = GetParam();
  // Paint the box in a colour shown as '?'; only the outline may cover it.
  std::string expected = c.expected;
  // Characters per text line: the box, two margin pixels and the newline. For the 8 x 3 box that
  // is 11, so pixel (1, 1) is character 12.
  const int stride = c.width + 3;
  // Blank corners turn into '?' as well as the inside, because the fill below covers the whole box
  // and not just the ellipse.
  for (int y = 1; y <= c.height; ++y)
    for (int x = 1; x <= c.width; ++x)
      if (expected[y * stride + x] != '#') expected[y * stride + x] = '?';
  Surface s = picture::blankLike(c.expected);
  // The fill has to come before the ellipse, or it would cover the outline.
  s.fillRect({1, 1, 1 + c.width, 1 + c.height}, 0x123456);
  s.selectBrush(platform::hollowBrush());
  s.ellipse(1, 1, 1 + c.width, 1 + c.height);
  EXPECT_EQ(picture::of(s), expected);
}

// The lambda names each test after its case; without it the tests would be numbered by their place
// in the table.
INSTANTIATE_TEST_SUITE_P(Table, EllipsePicture, testing::ValuesIn(ELLIPSE_CASES),
                         [](const testing::TestParamInfo<EllipseCase>& info) { return info.param.name; });

TEST(EllipseDots, VertexMarksOfRadiusOneAndTwo) {
  // The editor marks a selected vertex at (x, y) with the box (x - r, y - r, x + r + 1, y + r + 1).
  const char* expected =
      "..........\n"
      ".###..###.\n"
      ".###.#####\n"
      ".###.#####\n"
      ".....#####\n"
      "......###.\n";
  Surface s = picture::blankLike(expected);
  s.selectBrush(platform::solidBrush(picture::INK));
  // Radius 1 at (2, 2) gives the box 1 to 4, three pixels wide; radius 2 at (7, 3) gives columns 5
  // to 9. Pen and brush are both INK, so the marks come out solid.
  s.ellipse(2 - 1, 2 - 1, 2 + 2, 2 + 2);
  s.ellipse(7 - 2, 3 - 2, 7 + 3, 3 + 3);
  EXPECT_EQ(picture::of(s), expected);
}

// Every box up to 16 x 16, drawn in the middle of a larger surface.
template <class Check>
void forEveryBox(Check check) {
  for (int h = 1; h <= 16; ++h)
    for (int w = 1; w <= 16; ++w) {
      // Adds the box size to any failure inside the check. A failed ASSERT leaves only the check's
      // lambda, so the remaining boxes are still tested.
      SCOPED_TRACE(testing::Message() << "box " << w << " x " << h);
      // With the box at (4, 4) the largest one ends before 20, which leaves at least four blank
      // pixels on each side. The checks can therefore read neighbours of box pixels without
      // leaving the surface.
      Surface s(24, 24);
      s.selectPen(picture::INK);
      s.selectBrush(platform::solidBrush(picture::FILL));
      s.ellipse(4, 4, 4 + w, 4 + h);
      check(s, w, h);
    }
}

TEST(EllipseProperties, StaysInTheBoxAndIsSymmetricBothWays) {
  forEveryBox([](const Surface& s, int w, int h) {
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) {
        const bool inBox = x >= 4 && x < 4 + w && y >= 4 && y < 4 + h;
        if (!inBox) {
          ASSERT_EQ(s.pixel(x, y), picture::PAPER) << x << "," << y;
          continue;
        }
        // A pixel and its mirror image add up to the first plus the last column. For w = 5 these
        // are 4 and 8, so column 5 pairs with 7 and column 6 with itself.
        const int mx = 4 + (4 + w - 1) - x, my = 4 + (4 + h - 1) - y;
        ASSERT_EQ(s.pixel(x, y), s.pixel(mx, y)) << x << "," << y;
        ASSERT_EQ(s.pixel(x, y), s.pixel(x, my)) << x << "," << y;
      }
  });
}

TEST(EllipseProperties, ContiguousRowsAndColumnsWithTheBrushOnlyInside) {
  forEveryBox([](const Surface& s, int w, int h) {
    auto in = [&](int x, int y) { return s.pixel(x, y) != picture::PAPER; };
    for (int y = 4; y < 4 + h; ++y) {
      int changes = 0;
      // Starts by comparing with the blank column 3 and ends on the blank column 4 + w, so both
      // edges of a run are counted. One unbroken run gives 2 changes, an empty row 0, and a row
      // with a gap 4.
      for (int x = 4; x <= 4 + w; ++x) changes += in(x, y) != in(x - 1, y);
      ASSERT_LE(changes, 2) << "row " << y;
    }
    for (int x = 4; x < 4 + w; ++x) {
      int changes = 0;
      for (int y = 4; y <= 4 + h; ++y) changes += in(x, y) != in(x, y - 1);
      ASSERT_LE(changes, 2) << "column " << x;
    }
    // A brush pixel has all four neighbours in the ellipse; a pen pixel has one outside.
    for (int y = 4; y < 4 + h; ++y)
      for (int x = 4; x < 4 + w; ++x) {
        if (!in(x, y)) continue;
        // Pixels on the edge of the box look at the margin here, which counts as outside. In a box
        // one pixel wide no pixel is enclosed, so all of it must be pen.
        const bool enclosed = in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1);
        ASSERT_EQ(s.pixel(x, y), enclosed ? picture::FILL : picture::INK) << x << "," << y;
      }
  });
}

TEST(EllipseProperties, CirclesTouchAllFourSidesOfTheirBox) {
  forEveryBox([](const Surface& s, int w, int h) {
    if (w != h) return;
    bool left = false, right = false, top = false, bottom = false;
    // One index serves for rows and columns alike, which works only because w equals h here.
    for (int i = 4; i < 4 + w; ++i) {
      left |= s.pixel(4, i) == picture::INK;
      right |= s.pixel(4 + w - 1, i) == picture::INK;
      top |= s.pixel(i, 4) == picture::INK;
      bottom |= s.pixel(i, 4 + h - 1) == picture::INK;
    }
    EXPECT_TRUE(left && right && top && bottom);
  });
}

TEST(EllipseProperties, OutlineIsConnected) {
  // From any outline pixel, stepping between 8-neighbouring outline pixels reaches them all.
  forEveryBox([](const Surface& s, int w, int h) {
    // The start of the search is simply the last outline pixel found; any other would do.
    int total = 0, sx = -1, sy = -1;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x)
        if (s.pixel(x, y) == picture::INK) {
          ++total;
          sx = x;
          sy = y;
        }
    // Has to stop the check when there is no outline, since sx and sy would still be -1 and index
    // before the start of seen.
    ASSERT_GT(total, 0);
    std::vector<bool> seen(s.width() * s.height());
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    seen[sy * s.width() + sx] = true;
    int reached = 1;
    // Pixels are marked as seen when pushed, not when popped, so each is counted once even if
    // several neighbours reach it.
    while (!todo.empty()) {
      // Copies the pair, because pop_back would leave a reference to it dangling.
      auto [x, y] = todo.back();
      todo.pop_back();
      for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx)
          if (s.pixel(nx, ny) == picture::INK && !seen[ny * s.width() + nx]) {
            seen[ny * s.width() + nx] = true;
            ++reached;
            todo.push_back({nx, ny});
          }
    }
    EXPECT_EQ(reached, total);
  });
}

}  // namespace
