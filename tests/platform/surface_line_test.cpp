/*
 * Checks Surface::moveTo and lineTo, first against pictures of lines in all eight directions and
 * then by properties of each line from a surface's centre to the points within 12 pixels on both
 * axes. A line includes its start but not its end, and ties in rounding go away from the start, so
 * the same two points can give different pixels in the two directions. The property tests get
 * their end points from forEveryLine and use drawn to turn a line into a set of coordinates, which
 * makes counting, comparing and the connected check simple.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "picture.h"
#include "platform/surface.h"

namespace {

using platform::Point;
using platform::Surface;

// The pixel at from is drawn and the one at to is not; when both are equal nothing is drawn.
struct Segment {
  Point from, to;
};

struct LineCase {
  const char* name;
  // Drawn in order on one surface, each after its own moveTo, so the segments need not join.
  // LetterX uses this for two crossing strokes.
  std::vector<Segment> segments;
  const char* expected;
};

// Pictures worked out from the rule: one pixel per step along the major
// axis, the minor offset i * minor / major rounded, halves away from the start.
const LineCase LINE_CASES[] = {
    {"RightwardsHorizontal", {{{1, 2}, {5, 2}}},
     ".......\n"
     ".......\n"
     ".####..\n"
     ".......\n"},
    {"LeftwardsHorizontal", {{{5, 2}, {1, 2}}},
     ".......\n"
     ".......\n"
     "..####.\n"
     ".......\n"},
    {"DownwardsVertical", {{{3, 0}, {3, 4}}},
     "...#...\n"
     "...#...\n"
     "...#...\n"
     "...#...\n"
     ".......\n"},
    {"UpwardsVertical", {{{3, 4}, {3, 0}}},
     ".......\n"
     "...#...\n"
     "...#...\n"
     "...#...\n"
     "...#...\n"},
    {"DiagonalDownRight", {{{1, 0}, {5, 4}}},
     ".#.....\n"
     "..#....\n"
     "...#...\n"
     "....#..\n"
     ".......\n"},
    {"DiagonalDownLeft", {{{5, 0}, {1, 4}}},
     ".....#.\n"
     "....#..\n"
     "...#...\n"
     "..#....\n"
     ".......\n"},
    {"DiagonalUpRight", {{{1, 4}, {5, 0}}},
     ".......\n"
     "....#..\n"
     "...#...\n"
     "..#....\n"
     ".#.....\n"},
    {"DiagonalUpLeft", {{{5, 4}, {1, 0}}},
     ".......\n"
     "..#....\n"
     "...#...\n"
     "....#..\n"
     ".....#.\n"},
    // Slope 2/5: offsets 0, 0.4, 0.8, 1.2, 1.6 round to 0, 0, 1, 1, 2.
    {"ShallowRightDown", {{{1, 1}, {6, 3}}},
     ".......\n"
     ".##....\n"
     "...##..\n"
     ".....#.\n"
     ".......\n"},
    {"ShallowRightUp", {{{1, 3}, {6, 1}}},
     ".......\n"
     ".....#.\n"
     "...##..\n"
     ".##....\n"
     ".......\n"},
    {"ShallowLeftDown", {{{5, 1}, {0, 3}}},
     ".......\n"
     "....##.\n"
     "..##...\n"
     ".#.....\n"
     ".......\n"},
    {"ShallowLeftUp", {{{5, 3}, {0, 1}}},
     ".......\n"
     ".#.....\n"
     "..##...\n"
     "....##.\n"
     ".......\n"},
    {"SteepDownRight", {{{1, 1}, {3, 6}}},
     ".....\n"
     ".#...\n"
     ".#...\n"
     "..#..\n"
     "..#..\n"
     "...#.\n"
     ".....\n"},
    {"SteepDownLeft", {{{3, 1}, {1, 6}}},
     ".....\n"
     "...#.\n"
     "...#.\n"
     "..#..\n"
     "..#..\n"
     ".#...\n"
     ".....\n"},
    {"SteepUpRight", {{{1, 5}, {3, 0}}},
     ".....\n"
     "...#.\n"
     "..#..\n"
     "..#..\n"
     ".#...\n"
     ".#...\n"
     ".....\n"},
    {"SteepUpLeft", {{{3, 5}, {1, 0}}},
     ".....\n"
     ".#...\n"
     "..#..\n"
     "..#..\n"
     "...#.\n"
     "...#.\n"
     ".....\n"},
    // Slope 1/4: the offset 0.5 at step 2 rounds away from the start.
    {"HalfShallowForwards", {{{1, 1}, {5, 2}}},
     ".......\n"
     ".##....\n"
     "...##..\n"
     ".......\n"},
    {"HalfShallowBackwards", {{{5, 2}, {1, 1}}},
     ".......\n"
     "..##...\n"
     "....##.\n"
     ".......\n"},
    {"HalfSteepForwards", {{{2, 0}, {3, 4}}},
     "..#..\n"
     "..#..\n"
     "...#.\n"
     "...#.\n"
     ".....\n"},
    {"HalfSteepBackwards", {{{2, 4}, {1, 0}}},
     ".....\n"
     ".#...\n"
     ".#...\n"
     "..#..\n"
     "..#..\n"},
    {"HalfOfTwoSteps", {{{1, 1}, {3, 2}}},
     ".....\n"
     ".#...\n"
     "..#..\n"
     ".....\n"},
    {"OnePixelAcross", {{{2, 1}, {3, 1}}},
     ".....\n"
     "..#..\n"
     ".....\n"},
    {"OnePixelUp", {{{2, 1}, {2, 0}}},
     ".....\n"
     "..#..\n"
     ".....\n"},
    {"OnePixelDiagonal", {{{2, 1}, {1, 2}}},
     ".....\n"
     "..#..\n"
     ".....\n"},
    {"ZeroLength", {{{2, 1}, {2, 1}}},
     ".....\n"
     ".....\n"
     ".....\n"},
    // The letters of the editor's axis tripod, centred on (3, 3).
    {"LetterX", {{{0, 6}, {6, 0}}, {{6, 6}, {0, 0}}},
     ".......\n"
     ".#...#.\n"
     "..#.#..\n"
     "...#...\n"
     "..#.#..\n"
     ".#...#.\n"
     "#.....#\n"},
    {"LetterY", {{{3, 3}, {6, 0}}, {{3, 3}, {0, 0}}, {{3, 3}, {3, 6}}},
     ".......\n"
     ".#...#.\n"
     "..#.#..\n"
     "...#...\n"
     "...#...\n"
     "...#...\n"
     ".......\n"},
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LinePicture : public testing::TestWithParam<LineCase> {};

TEST_P(LinePicture, DrawsExactlyThePixels) {
  const LineCase& c = GetParam();
  Surface s = picture::blankLike(c.expected);
  for (const Segment& seg : c.segments) {
    // lineTo starts at the current position, so without this the second segment would begin where
    // the first one ended.
    s.moveTo(seg.from.x, seg.from.y);
    s.lineTo(seg.to.x, seg.to.y);
  }
  EXPECT_EQ(picture::of(s), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LinePicture, testing::ValuesIn(LINE_CASES),
                         [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(LinePolyline, JoinsAtEndsAndMovesThePosition) {
  // The tripod's Z: each segment stops short of its end, which the next one starts on.
  const char* expected =
      "#######\n"
      ".....#.\n"
      "....#..\n"
      "...#...\n"
      "..#....\n"
      ".#.....\n"
      "######.\n";
  Surface s = picture::blankLike(expected);
  s.moveTo(0, 0);
  // Draws columns 0 to 5 only. Pixel (6, 0) comes from the next segment, which starts on it, while
  // (6, 6) ends the last segment and stays blank.
  s.lineTo(6, 0);
  // The position is the full end point although that pixel is not drawn yet; this is what closes
  // the joint between segments.
  EXPECT_EQ(s.position(), (Point{6, 0}));
  s.lineTo(0, 6);
  s.lineTo(6, 6);
  EXPECT_EQ(s.position(), (Point{6, 6}));
  EXPECT_EQ(picture::of(s), expected);
}

TEST(LinePolyline, MoveToDrawsNothing) {
  Surface s(4, 4);
  s.selectPen(picture::INK);
  s.moveTo(1, 2);
  EXPECT_EQ(s.position(), (Point{1, 2}));
  EXPECT_EQ(picture::of(s), "....\n....\n....\n....\n");
}

// Every line from the centre of a surface to each point within 12 pixels.
constexpr int REACH = 12, SIDE = 2 * REACH + 3, CENTRE = REACH + 1;

using PixelSet = std::set<std::pair<int, int>>;

// Collects the pixels of one line on a fresh surface. The end points lie between 1 and 25 on a
// surface 27 pixels wide, so a stray pixel right beside a line would still be on the surface and
// land in the set.
PixelSet drawn(Point a, Point b) {
  Surface s(SIDE, SIDE);
  s.selectPen(picture::INK);
  s.moveTo(a.x, a.y);
  s.lineTo(b.x, b.y);
  PixelSet set;
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x)
      if (s.pixel(x, y) == picture::INK) set.insert({x, y});
  return set;
}

// Flood fill over 8-neighbours from the first pixel: the set is connected when the fill reaches as
// many pixels as it holds. An empty set counts as connected, which the zero-length line needs.
bool connected(const PixelSet& set) {
  if (set.empty()) return true;
  PixelSet seen{*set.begin()};
  std::vector<std::pair<int, int>> todo{*set.begin()};
  // insert reports true only for a pixel not seen before, so each one is queued once and the loop
  // ends.
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    for (int ny = y - 1; ny <= y + 1; ++ny)
      for (int nx = x - 1; nx <= x + 1; ++nx)
        if (set.count({nx, ny}) && seen.insert({nx, ny}).second) todo.push_back({nx, ny});
  }
  return seen.size() == set.size();
}

// Calls the check for 25 x 25 = 625 lines with both end points and the signed distances. The
// zero-length line is among them, so a check has to cope with dx = dy = 0.
template <class Check>
void forEveryLine(Check check) {
  for (int dy = -REACH; dy <= REACH; ++dy)
    for (int dx = -REACH; dx <= REACH; ++dx) {
      SCOPED_TRACE(testing::Message() << "dx " << dx << " dy " << dy);
      check(Point{CENTRE, CENTRE}, Point{CENTRE + dx, CENTRE + dy}, dx, dy);
    }
}

TEST(LineProperties, OnePixelPerMajorStepFromStartToBeforeEnd) {
  forEveryLine([](Point a, Point b, int dx, int dy) {
    const PixelSet set = drawn(a, b);
    const bool steep = std::abs(dy) > std::abs(dx);
    // The longer distance gives the count: dx = 5, dy = 2 must draw 5 pixels, and the zero-length
    // line none.
    ASSERT_EQ(set.size(), static_cast<size_t>(std::max(std::abs(dx), std::abs(dy))));
    std::set<int> majors;
    for (auto [x, y] : set) majors.insert(steep ? y : x);
    // As many different major coordinates as pixels means that no step draws two. On a diagonal
    // steep is false and x is counted, which is just as good as y.
    EXPECT_EQ(majors.size(), set.size());
    // A line of length zero does not even draw its start.
    if (!set.empty()) {
      EXPECT_TRUE(set.count({a.x, a.y}));
    }
    EXPECT_FALSE(set.count({b.x, b.y}));
    EXPECT_TRUE(connected(set));
    // The end pixel touches the line, so the next segment continues it.
    PixelSet withEnd = set;
    withEnd.insert({b.x, b.y});
    EXPECT_TRUE(connected(withEnd));
  });
}

TEST(LineProperties, NearestPixelOnEveryStepWithHalvesAwayFromStartInEveryOctant) {
  forEveryLine([](Point a, Point b, int dx, int dy) {
    const bool steep = std::abs(dy) > std::abs(dx);
    // n is the major and m the minor distance, both without sign; the signs go into du and dv, so
    // a single inequality serves all octants.
    const int n = std::max(std::abs(dx), std::abs(dy)), m = std::min(std::abs(dx), std::abs(dy));
    for (auto [x, y] : drawn(a, b)) {
      // Distances from the start, measured along the line's own direction.
      const int du = steep ? (y - a.y) * (dy < 0 ? -1 : 1) : (x - a.x) * (dx < 0 ? -1 : 1);
      const int dv = steep ? (x - a.x) * (dx < 0 ? -1 : 1) : (y - a.y) * (dy < 0 ? -1 : 1);
      // Twice the pixel's distance past the ideal line, in units of 1 / n pixel.
      const int twiceOff = 2 * (dv * n - du * m);
      // The uneven bounds express the rule for ties. For dx = 4, dy = 1 the ideal offset at step 2
      // is 0.5: moving over to dv = 1 gives 2 * (4 - 2) = 4 = n, which is allowed, while staying
      // at dv = 0 gives -4 = -n, which is not. Whole numbers keep the comparison exact.
      EXPECT_TRUE(twiceOff > -n && twiceOff <= n) << "pixel " << x << "," << y;
    }
  });
}

TEST(LineProperties, ReversedLineIsTheHalfTurnAndDiffersOnlyAtHalves) {
  forEveryLine([](Point a, Point b, int dx, int dy) {
    PixelSet forwards = drawn(a, b), backwards = drawn(b, a);
    // Each line lacks its own end pixel, so both are completed before the sets are compared.
    forwards.insert({b.x, b.y});
    backwards.insert({a.x, a.y});
    PixelSet turned;
    // The half turn swaps the two ends. The line from (1, 1) to (5, 2) has pixel (3, 2), which
    // turns into (3, 1), the pixel the line from (5, 2) to (1, 1) draws in that column.
    for (auto [x, y] : forwards) turned.insert({a.x + b.x - x, a.y + b.y - y});
    EXPECT_EQ(turned, backwards);

    const bool steep = std::abs(dy) > std::abs(dx);
    const int n = std::max(std::abs(dx), std::abs(dy)), m = std::min(std::abs(dx), std::abs(dy));
    const int g = std::gcd(n, m);
    // The offset i * m / n hits a half only if n is even once the fraction is reduced, and then it
    // does so g times. For n = 4, m = 2 the fraction is 1/2 with g = 2, giving ties at steps 1 and
    // 3; for n = 6, m = 4 it is 2/3 and there are none. The test n > 0 comes first because g is 0
    // for the zero-length line and would be a divisor.
    const bool hasHalves = n > 0 && (n / g) % 2 == 0;
    PixelSet onlyForwards;
    // set_difference needs sorted input, which std::set provides by its own order.
    std::set_difference(forwards.begin(), forwards.end(), backwards.begin(), backwards.end(),
                        std::inserter(onlyForwards, onlyForwards.end()));
    EXPECT_EQ(onlyForwards.size(), hasHalves ? static_cast<size_t>(g) : 0u);
    // Each such pixel has its partner beside it, one pixel nearer A on the minor axis.
    const int towardA = steep ? (dx < 0 ? 1 : -1) : (dy < 0 ? 1 : -1);
    // At a tie each direction rounds away from its own start, so the line from A lies one pixel
    // further from A on the minor axis than the line from B.
    for (auto [x, y] : onlyForwards) {
      const std::pair<int, int> partner = steep ? std::pair{x + towardA, y} : std::pair{x, y + towardA};
      EXPECT_TRUE(backwards.count(partner) && !forwards.count(partner)) << "pixel " << x << "," << y;
    }
  });
}

}  // namespace
