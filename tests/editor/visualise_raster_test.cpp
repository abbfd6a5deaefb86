// Scan conversion: integer edge stepping, clipped spans and triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "editor/editorstate.h"
#include "editor/visualise.h"

using namespace skelvane;

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// The exact crossing of the edge with row y, rounded to the nearest integer, halves up.
int roundedCrossing(int xa, int ya, int xb, int yb, int y) {
  // Adding a half and taking the floor sends halves up for negative offsets too: -1.5 becomes -1,
  // where std::round would give -2. The edge must not be horizontal, since yb - ya is the divisor.
  return xa + static_cast<int>(std::floor((double(xb - xa) * (y - ya)) / (yb - ya) + 0.5));
}

TEST(EdgeWalk, StepsTheRoundedCrossingsOfTheGivenEdges) {
  struct Case {
    int xb, yb;
    std::vector<int> xs;
  };
  // The slopes of 3/2 and -3/2 land on a half in row 1, so they pin the rounding direction: 1.5
  // gives 2 and -1.5 gives -1.
  const Case cases[] = {{3, 2, {0, 2, 3}}, {-3, 2, {0, -1, -3}}, {0, 3, {0, 0, 0, 0}}, {-4, 2, {0, -2, -4}}};
  for (const Case& c : cases) {
    EdgeWalk e(0, 0, c.xb, c.yb);
    // x() is read before step(), so a new walk must already stand on its first row.
    for (size_t k = 0; k < c.xs.size(); ++k) {
      EXPECT_EQ(e.x(), c.xs[k]) << c.xb << "," << c.yb << " row " << k;
      e.step();
    }
  }
}

TEST(EdgeWalk, MatchesTheRoundedCrossingOnEveryRowOfEveryEdge) {
  // Heights start at 1 because a horizontal edge has no single crossing per row.
  for (int dy = 1; dy <= 12; ++dy)
    for (int dx = -40; dx <= 40; ++dx) {
      // Starting at (5, -3) makes the walk pass through negative rows and, for the steeper
      // leftward edges, negative columns.
      EdgeWalk e(5, -3, 5 + dx, -3 + dy);
      for (int y = -3; y <= -3 + dy; ++y) {
        ASSERT_EQ(e.x(), roundedCrossing(5, -3, 5 + dx, -3 + dy, y)) << dx << "/" << dy << " row " << y;
        e.step();
      }
    }
}

// Clipping takes its limits from the window size in the shared editor state, so the fixture sets a
// 20 by 10 buffer there and resets the state afterwards, keeping the size from leaking into other
// tests.
class Raster : public ::testing::Test {
 protected:
  Raster() {
    influenceEditor() = InfluenceEditor{};
    influenceEditor().window.width = 20;
    influenceEditor().window.height = 10;
  }
  ~Raster() override { influenceEditor() = InfluenceEditor{}; }

  // Keeps the visits in the order they happen, repeats included; distinct() drops both when only
  // the coverage matters.
  Pixels scan(ScreenPoint a, ScreenPoint b, ScreenPoint c) {
    Pixels seen;
    scanTriangle(a, b, c, [&](int x, int y) { seen.push_back({x, y}); });
    return seen;
  }
  static std::set<std::pair<int, int>> distinct(const Pixels& p) { return {p.begin(), p.end()}; }
};

TEST_F(Raster, SpansAreOrderedAndClippedToTheBuffer) {
  struct Case {
    int x1, y, x2;
    Pixels expected;
  };
  // Both ends of a span belong to it and may come in either order. With 20 columns and 10 rows the
  // last pixel is (19, 9), so 18 to 40 keeps only 18 and 19, and rows -1 and 10 give nothing.
  const Case cases[] = {
      {3, 2, 5, {{3, 2}, {4, 2}, {5, 2}}},
      {5, 2, 3, {{3, 2}, {4, 2}, {5, 2}}},
      {-4, 0, 1, {{0, 0}, {1, 0}}},
      {18, 9, 40, {{18, 9}, {19, 9}}},
      {4, 4, 4, {{4, 4}}},
      {0, -1, 5, {}},
      {0, 10, 5, {}},
      {20, 3, 25, {}},
      {-5, 3, -1, {}},
  };
  for (const Case& c : cases) {
    Pixels seen;
    spanRow(c.x1, c.y, c.x2, [&](int x, int y) { seen.push_back({x, y}); });
    EXPECT_EQ(seen, c.expected) << c.x1 << " " << c.y << " " << c.x2;
  }
}

TEST_F(Raster, ATriangleOfOneRowCoversItsExtremes) {
  const Pixels seen = scan({7, 4}, {2, 4}, {12, 4});
  std::set<std::pair<int, int>> expected;
  for (int x = 2; x <= 12; ++x) expected.insert({x, 4});
  EXPECT_EQ(distinct(seen), expected);
  EXPECT_GT(seen.size(), expected.size()) << "some pixels more than once";
}

TEST_F(Raster, EachRowGetsOneSpanBetweenTheRoundedEdges) {
  // The edges (0, 0)-(3, 2) and (0, 0)-(-3, 2): rows 0-2 span -0..0, -1..2, -3..3, clipped at 0.
  const Pixels seen = scan({0, 0}, {3, 2}, {-3, 2});
  const Pixels expected = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
  // Comparing the ordered lists, not sets, also shows that no pixel is visited twice, even on the
  // flat bottom edge.
  EXPECT_EQ(seen, expected);
}

TEST_F(Raster, RowsRunTopToBottomWhateverTheCornerOrder) {
  // The middle corner b splits the triangle at row 4, where the long edge a-c meets two different
  // short edges; that row must still be filled once.
  const ScreenPoint a{2, 1}, b{15, 4}, c{6, 8};
  const ScreenPoint orders[6][3] = {{a, b, c}, {a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}};
  const Pixels first = scan(a, b, c);
  for (const auto& o : orders) {
    const Pixels seen = scan(o[0], o[1], o[2]);
    EXPECT_EQ(distinct(seen), distinct(first));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(), [](auto& p, auto& q) { return p.second < q.second; }));
    // Exactly one span a row: each row's pixels are one run.
    for (int y = 1; y <= 8; ++y) {
      std::vector<int> xs;
      for (auto& p : seen)
        if (p.second == y) xs.push_back(p.first);
      // Has to stop the test here, as front() and back() of an empty vector are undefined.
      ASSERT_FALSE(xs.empty()) << y;
      // A row filled twice would have more entries than its width, and a row with a gap fewer.
      EXPECT_EQ(xs.back() - xs.front() + 1, int(xs.size())) << y;
    }
  }
}

// Twice the signed area of (a, b, p): positive on one side of the line ab.
long side(ScreenPoint a, ScreenPoint b, double px, double py) {
  // The products are formed in double, which is exact for coordinates this small, and the caller
  // receives only the sign: 1, -1 or 0.
  const double s = double(b.x - a.x) * (py - a.y) - double(b.y - a.y) * (px - a.x);
  return s > 0 ? 1 : s < 0 ? -1 : 0;
}

TEST_F(Raster, CoversEveryPixelInsideAndNothingFarOutside) {
  // A larger buffer than the fixture's; the destructor resets it.
  influenceEditor().window.width = 64;
  influenceEditor().window.height = 64;
  // The set includes a flat top, a flat bottom and a triangle that sticks out on the left, right
  // and bottom, so coverage is checked together with clipping.
  const ScreenPoint triangles[][3] = {{{3, 2}, {60, 17}, {20, 55}},  {{50, 1}, {51, 62}, {2, 30}},
                                      {{10, 10}, {40, 10}, {25, 50}}, {{5, 60}, {60, 60}, {30, 3}},
                                      {{-20, 5}, {80, 30}, {10, 90}}, {{0, 0}, {63, 1}, {1, 63}}};
  for (const auto& t : triangles) {
    const auto seen = distinct(scan(t[0], t[1], t[2]));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const long s0 = side(t[0], t[1], x, y), s1 = side(t[1], t[2], x, y), s2 = side(t[2], t[0], x, y);
        // Either winding counts as inside, as the corners are listed in no fixed direction. Pixels
        // exactly on an edge are left out, so rounding may decide them.
        const bool inside = (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
        if (inside) {
          EXPECT_TRUE(seen.count({x, y})) << x << "," << y;
        }
      }
    for (auto [x, y] : seen) {
      EXPECT_GE(x, 0);
      EXPECT_LT(x, 64);
      EXPECT_GE(y, 0);
      EXPECT_LT(y, 64);
      // Every visited pixel lies within a pixel of the triangle: some point
      // of the 3 x 3 block around it is inside or on an edge.
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const long s0 = side(t[0], t[1], x + dx, y + dy), s1 = side(t[1], t[2], x + dx, y + dy),
                     s2 = side(t[2], t[0], x + dx, y + dy);
          // Unlike the test for inside, zero is accepted here, so touching an edge is enough.
          near = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
        }
      EXPECT_TRUE(near) << x << "," << y;
    }
  }
}

}  // namespace
