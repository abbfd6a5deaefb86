// The exclusion matrix of a PRX file turned into exclusion sets of the bound
// mesh: each vertex follows the row of its dominant bone's column, also when
// names of the file matched no node and the bone list closed up behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "prx/dominantbones.h"
#include "host/nodeops.h"
#include "prx_fixture.h"
#include "scene/graph/helper_objects.h"

using namespace skelvane;

namespace {

class PrxExclusionTest : public PrxTest {
 protected:
  void SetUp() override {
    // Far enough apart that no bone reaches into another's box.
    a = box("A", {-30, 0, 0});
    b = box("B", {0, 0, 0});
    c = box("C", {30, 0, 0});
    // Two points in each bone's box, and one out of every zone, which counts as bone 0's.
    body = boundMesh({{-30, 0, 0}, {-29.5f, 0.3f, 0}, {0, 0, 0}, {0.4f, -0.2f, 0.1f}, {30, 0, 0}, {29.7f, 0, 0.5f}, {0, 60, 0}});
  }
  // The dominant bone of every vertex of the bound mesh, as the import sees it.
  std::vector<int> zones() {
    ObjectState state = nodeWorldState(body, 0);
    std::vector<int> out(static_cast<size_t>(state.obj->NumPoints()), -1);
    EXPECT_EQ(dominantBonesOfState(warp, static_cast<int>(out.size()), out.data(), &state, body), 1);
    return out;
  }
  // The vertices excluded from bone.
  std::vector<bool> excluded(INode* bone) {
    std::vector<bool> set;
    for (int v = 0; v < 7; ++v) set.push_back(isExcluded(record(bone), v));
    return set;
  }
  // For each vertex: whether its zone is one of these bones.
  std::vector<bool> inZones(const std::vector<int>& zone, std::vector<int> bonesOf) {
    std::vector<bool> set;
    for (int z : zone) set.push_back(std::find(bonesOf.begin(), bonesOf.end(), z) != bonesOf.end());
    return set;
  }

  scene::Node *a, *b, *c, *body;
};

TEST_F(PrxExclusionTest, ARowExcludesTheZonesOfItsColumnsAndNothingElse) {
  // Earlier exclusions of every vertex, all overwritten.
  setBones({a, b, c}, 7);
  for (INode* bone : {a, b, c})
    for (int v = 0; v < 7; ++v) setExcluded(record(bone), v, true);

  PrxImage im{{{"A"}, {"B"}, {"C"}}, {{0, 1}, {2, 0}, {2, 1}, {1, 1}}};
  ASSERT_TRUE(import(write("abc.prx", im.bytes())));
  EXPECT_TRUE(ws.messages().empty());
  ASSERT_EQ(bones(), (std::vector<INode*>{a, b, c}));

  const std::vector<int> zone = zones();
  EXPECT_EQ(zone, (std::vector<int>{0, 0, 1, 1, 2, 2, 0}));
  for (INode* bone : {a, b, c}) EXPECT_EQ(record(bone)->vertexCount, 7u);
  EXPECT_EQ(excluded(a), inZones(zone, {1}));
  // Its own zone never: the diagonal is cleared.
  EXPECT_EQ(excluded(b), inZones(zone, {}));
  EXPECT_EQ(excluded(c), inZones(zone, {0, 1}));
}

TEST_F(PrxExclusionTest, OneBoneExcludesNothing) {
  setBones({a}, 7);
  for (int v = 0; v < 7; ++v) setExcluded(record(a), v, true);
  const std::vector<uint8_t> bytes = PrxImage{{{"A"}}, {{0, 0}}}.bytes();
  ASSERT_EQ(bytes.size(), 98u);
  ASSERT_TRUE(import(write("one.prx", bytes)));
  EXPECT_TRUE(ws.messages().empty());
  EXPECT_EQ(record(a)->vertexCount, 7u);
  EXPECT_EQ(excluded(a), std::vector<bool>(7, false));
}

// The second of three names matches no node: the list closes up to A, C and
// every row and column still means the bone the file meant.
TEST_F(PrxExclusionTest, AMissingNameLeavesTheOtherRowsOnTheirBones) {
  struct Case {
    std::vector<std::pair<int, int>> matrix;
    std::vector<int> fromA, fromC;  // file bones whose zones are excluded
  };
  const Case cases[] = {
      {{{0, 2}, {1, 0}}, {2}, {}},
      {{{2, 0}, {0, 1}}, {}, {0}},
      {{{0, 2}, {2, 0}, {1, 2}, {1, 1}}, {2}, {0}},
  };
  for (const Case& k : cases) {
    ws.clearMessages();
    PrxImage im{{{"A", 2.0f, 1.0f, {1, 1, 1}, 0}, {"Missing", 4.0f, 1.0f, {1, 1, 1}, 0}, {"C", 6.0f, 2.0f, {1, 1, 1}, 1}},
                k.matrix};
    ASSERT_TRUE(import(write("gap.prx", im.bytes())));
    EXPECT_TRUE(ws.messages().empty());
    ASSERT_EQ(bones(), (std::vector<INode*>{a, c}));
    EXPECT_EQ(entryNames(), (std::vector<std::string>{"A", "", "C"}));
    EXPECT_FLOAT_EQ(record(c)->falloff, 3.0f);
    EXPECT_EQ(record(c)->selected, 1);

    // Zones by list index: 0 is A, 1 is C; file index 0 is A, 2 is C.
    const std::vector<int> zone = zones();
    EXPECT_EQ(zone, (std::vector<int>{0, 0, 0, 0, 1, 1, 0}));
    auto listed = [](const std::vector<int>& fileBones) {
      std::vector<int> list;
      for (int f : fileBones) list.push_back(f == 0 ? 0 : 1);
      return list;
    };
    EXPECT_EQ(excluded(a), inZones(zone, listed(k.fromA)));
    EXPECT_EQ(excluded(c), inZones(zone, listed(k.fromC)));
  }
}

TEST_F(PrxExclusionTest, AnUnusableBoneLeavesTheExclusionsOut) {
  scene::Node* marker = scene.createNode("Marker", nullptr, new scene::DummyObject);
  ASSERT_TRUE(import(write("marker.prx", PrxImage{{{"A", 6.0f, 1.0f, {1, 1, 1}, 1}, {"Marker"}}, {{0, 1}}}.bytes())));
  EXPECT_EQ(bones(), (std::vector<INode*>{a, marker}));
  EXPECT_FLOAT_EQ(record(a)->falloff, 3.0f);
  EXPECT_EQ(record(a)->vertexCount, 0u);
  EXPECT_EQ(shown(), (std::vector<std::string>{"No bones selected|Select some bones first", EXCLUSIONS_FAILED}));
  ASSERT_EQ(ws.messages().size(), 2u);
  EXPECT_EQ(ws.messages()[1].type, WARNING_BOX);
  EXPECT_EQ(ws.messages()[1].owner, mainWindow);
}

TEST_F(PrxExclusionTest, NoNameFoundLeavesNoBonesAndNoExclusions) {
  warp->paramBlock->SetValue(PARAM_MASTER_FRAME, 0, 5 * TICKS_PER_FRAME);
  EXPECT_TRUE(import(write("strangers.prx", PrxImage{{{"X"}, {"Y"}}, {{0, 1}}}.bytes())));
  EXPECT_EQ(warp->boneCount(), 0);
  EXPECT_EQ(entryNames(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(warp->paramBlock->GetInt(PARAM_MASTER_FRAME), 0);
  EXPECT_EQ(shown(), std::vector<std::string>{EXCLUSIONS_FAILED});
}

}  // namespace
