// Copies into the previous result's arrays: every element, whether the sizes
// agree (large ones in parallel pieces) or not.
#include <gtest/gtest.h>

#include <vector>

#include "host/mesh.h"
#include "scene/graph/array_copy.h"

namespace {

struct Case {
  size_t from, to;
};

class ArrayCopy : public ::testing::TestWithParam<Case> {};

TEST_P(ArrayCopy, GivesTheSourceElementForElement) {
  std::vector<Point3> from(GetParam().from);
  for (size_t i = 0; i < from.size(); ++i) from[i] = Point3(float(i), -float(i) * 0.5f, float(i % 7));
  std::vector<Point3> to(GetParam().to, Point3(-1, -1, -1));
  scene::copyArray(to, from);
  ASSERT_EQ(to.size(), from.size());
  EXPECT_TRUE(to == from);
}

// Small, large (past the parallel threshold, with a piece cut mid-element)
// and sizes that differ either way.
INSTANTIATE_TEST_SUITE_P(Sizes, ArrayCopy,
                         ::testing::Values(Case{10, 10}, Case{100003, 100003}, Case{1000000, 1000000},
                                           Case{100003, 10}, Case{10, 100003}, Case{0, 5}));

}  // namespace
