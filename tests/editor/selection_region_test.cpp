// Selecting the vertices inside a region drag's rectangle.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/selection.h"
#include "editor_fixture.h"

using namespace skelvane;

namespace {

class RegionSelect : public EditorTest {
 protected:
  void SetUp() override {
    makeBones(1);
    scene::Node* body = meshNode("Body", std::vector<Point3>(6, Point3(0, 0, 0)), {{0, 1, 2}, {3, 4, 5}});
    scene.bindToWarp(body, warpNode);
    std::strcpy(warp->boundNodeName, "Body");
    ASSERT_EQ(showEditor(), 1);
    ASSERT_EQ(ed().snapshot.vertexSelected.size(), 6);
  }
  // The screen points of the last drawing, and the drag from (10, 20) back to (4, 5).
  void place() {
    const ScreenPoint points[6] = {{4, 5}, {10, 20}, {11, 20}, {7, 21}, {7, 10}, {3, 12}};
    const uint8_t onScreen[6] = {1, 1, 1, 1, 0, 1};
    std::memcpy(ed().snapshot.meshScreen.data(), points, sizeof points);
    std::memcpy(ed().snapshot.meshOnScreen.data(), onScreen, sizeof onScreen);
    ed().input.anchorX = 10;
    ed().input.anchorY = 20;
    ed().input.pointX = 4;
    ed().input.pointY = 5;
  }
  std::vector<uint8_t> selection() {
    return {ed().snapshot.vertexSelected.begin(), ed().snapshot.vertexSelected.data() + 6};
  }
};

TEST_F(RegionSelect, ActsOnTheVerticesInsideTheInclusiveRectangle) {
  // Vertices 0 and 1 sit on its corners; 2, 3 and 5 lie one pixel out; 4 was not placed on screen.
  const struct {
    RegionOp op;
    std::vector<uint8_t> before, after;
  } cases[] = {
      {RegionOp::Select, {0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
      {RegionOp::Deselect, {1, 1, 1, 1, 1, 1}, {0, 0, 1, 1, 1, 1}},
      {RegionOp::Invert, {1, 0, 1, 0, 1, 0}, {0, 1, 1, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    place();
    std::memcpy(ed().snapshot.vertexSelected.data(), c.before.data(), 6);
    selectInRegion(c.op);
    EXPECT_EQ(selection(), c.after) << static_cast<int>(c.op);
  }
}

}  // namespace
