// Writing a scene and reading it back: equal descriptions, equal scenes
// (nodes, hierarchy, controllers, objects, skeleton object, bindings) and
// the same deformed mesh, for scenes read from descriptions and for scenes
// built in code; and agreement with the scene file.
#include <algorithm>
#include <map>
#include <utility>

#include "json_fixture.h"
#include "scene/files/scenefile.h"
#include "scene/graph/editable_mesh.h"
#include "sceneio/host_scene.h"
#include "sceneio/scene_compare.h"
#include "sceneio/skeleton_scene.h"

namespace {

using namespace jsontest;

class RoundTripTest : public JsonTest {
 protected:
  // The scene the description of s gives.
  std::unique_ptr<scene::Scene> again(scene::Scene& s) { return mustLoad(scene::sceneToJson(s)); }
};

TEST_F(RoundTripTest, ReadWriteReadGivesTheSameDescription) {
  auto first = mustLoad(formExample());
  ASSERT_TRUE(first);
  const json written = scene::sceneToJson(*first);
  auto second = mustLoad(written);
  ASSERT_TRUE(second);
  EXPECT_EQ(scene::sceneToJson(*second), written);
  // Through the text as well.
  auto third = mustLoadText(scene::sceneJsonText(written));
  ASSERT_TRUE(third);
  EXPECT_EQ(scene::sceneToJson(*third), written);
}

TEST_F(RoundTripTest, TheExampleIsWrittenInTheFormItWasGivenIn) {
  auto s = mustLoad(formExample());
  ASSERT_TRUE(s);
  json out = scene::sceneToJson(*s);
  EXPECT_EQ(out["skelvane"], 1);
  EXPECT_EQ(out["framesPerSecond"], 30);
  const json skeleton = nodeIn(out, "Skeleton")["object"];
  EXPECT_EQ(skeleton["params"], json::parse(R"({"off": false, "masterFrame": 0, "minWidth": 0.001,
      "falloffFlag": false, "falloff": 100, "strengthFlag": false, "strength": 1})"));
  EXPECT_EQ(skeleton["bones"], json::parse(R"(["Lower"])"));
  EXPECT_EQ(skeleton["boundNode"], "Body");
  // selected is the stored integer, not the truth value it was given as.
  EXPECT_EQ(skeleton["influence"], json::parse(R"([{"bone": "Lower", "falloff": 1, "strength": 1, "selected": 0,
                                                     "vertexCount": 3, "excluded": [2]}])"));
  EXPECT_TRUE(skeleton["influence"][0]["selected"].is_number_integer());
  EXPECT_EQ(nodeIn(out, "Body")["warps"], json::parse(R"(["Skeleton"])"));
  EXPECT_EQ(nodeIn(out, "Lower")["parent"], "Upper");
  EXPECT_FALSE(nodeIn(out, "Upper").contains("parent"));
  EXPECT_EQ(nodeIn(out, "Lower")["transform"],
            json::parse(R"({"matrix": [[1, 0, 0], [0, 1, 0], [0, 0, 1], [0, 0, 5]]})"));
}

TEST_F(RoundTripTest, StoredIntegersAndEmptySlotsComeBack) {
  json d = formExample();
  json& obj = nodeIn(d, "Skeleton")["object"];
  obj["bones"] = json::parse(R"(["Lower", null, "Upper"])");
  obj["params"]["strengthFlag"] = 5;
  obj["influence"].push_back(json::parse(R"({"bone": "", "falloff": 0.25, "strength": 4, "selected": 7,
                                             "vertexCount": 17, "excluded": [0, 8, 16]})"));
  obj["influence"].push_back(obj["influence"][0]);
  auto s = mustLoad(d);
  ASSERT_TRUE(s);
  json written = scene::sceneToJson(*s);
  const json out = nodeIn(written, "Skeleton")["object"];
  EXPECT_EQ(out["bones"], obj["bones"]);
  EXPECT_EQ(out["params"]["strengthFlag"], 5);
  ASSERT_EQ(out["influence"].size(), 3u);
  EXPECT_EQ(out["influence"][1], obj["influence"][1]);
  EXPECT_EQ(out["influence"][2]["bone"], "Lower");
  EXPECT_EQ(out["influence"][2]["selected"], 0);
}

TEST_F(RoundTripTest, ALongListOfIndicesFillsItsLinesAndReadsBack) {
  json d = formExample();
  json& entry = nodeIn(d, "Skeleton")["object"]["influence"][0];
  entry["vertexCount"] = 1000;
  entry["excluded"] = json::array();
  for (int v = 0; v < 1000; v += 2) entry["excluded"].push_back(v);
  auto s = mustLoad(d);
  ASSERT_TRUE(s);
  const json written = scene::sceneToJson(*s);
  const std::string text = scene::sceneJsonText(written);
  EXPECT_EQ(json::parse(text), written);
  size_t lines = 0, longest = 0;
  for (size_t at = 0, next; at < text.size(); at = next + 1) {
    next = text.find('\n', at);
    longest = std::max(longest, next - at);
    ++lines;
  }
  EXPECT_LE(longest, 120u);
  // 500 indices in lines of a few dozen, not one a line.
  EXPECT_LT(lines, 100u);
}

TEST_F(RoundTripTest, AHostSceneBuiltInCodeComesBackNodeByNode) {
  scene::Scene original;
  sceneio::buildHostScene(original);
  // What a description has no words for: the selection (the user's state in
  // a session), the edge-list display flag of a mesh, and the difference
  // between a triangle-mesh object and an editable mesh, which it reads as
  // the latter.
  for (scene::Node* n : original.nodes()) n->setSelected(false);
  scene::Node* hull = original.findNode("Hull");
  static_cast<TriObject*>(hull->GetObjectRef())->mesh.EnableEdgeList(false);
  scene::Node* tri = original.findNode("Tri");
  tri->setObjectRef(new scene::EditableMesh(static_cast<TriObject*>(tri->GetObjectRef())->mesh));
  auto copy = again(original);
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->nodes().size(), original.nodes().size());
  sceneio::expectSameNode(original.root(), copy->root());
  for (scene::Node* n : original.nodes()) {
    scene::Node* c = copy->findNode(n->GetName());
    ASSERT_NE(c, nullptr) << n->GetName();
    sceneio::expectSameNode(n, c);
  }
}

class SkinnedRoundTripTest : public JsonTest {
 protected:
  void SetUp() override {
    warp = sceneio::buildSkinnedScene(original, classes);
    ASSERT_NE(warp, nullptr);
  }
  scene::Scene original;
  SkelvaneWarp* warp = nullptr;
};

TEST_F(SkinnedRoundTripTest, SkeletonBindingAndDeformedMeshComeBack) {
  auto copy = mustLoad(scene::sceneToJson(original));
  ASSERT_TRUE(copy);
  sceneio::expectSameSkeleton(warp, sceneio::skeletonOf(*copy), *copy);
  scene::Node* skin = copy->findNode("Skin");
  ASSERT_EQ(skin->numWarps(), 1);
  EXPECT_EQ(skin->warp(0)->GetReference(0), sceneio::skeletonOf(*copy));

  const auto rest = worldPoints(original, "Skin", 2 * TICKS_PER_FRAME);
  for (TimeValue t : {0, 5 * TICKS_PER_FRAME, 10 * TICKS_PER_FRAME}) {
    SCOPED_TRACE(t);
    const auto want = worldPoints(original, "Skin", t);
    const auto got = worldPoints(*copy, "Skin", t);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "vertex " << i;
  }
  // The comparison means something: the bones have moved the skin by then.
  const auto bent = worldPoints(*copy, "Skin", 10 * TICKS_PER_FRAME);
  float moved = 0;
  for (size_t i = 0; i < bent.size(); ++i) moved = std::max(moved, (bent[i] - rest[i]).Length());
  EXPECT_GT(moved, 1.0f);
}

TEST_F(SkinnedRoundTripTest, TheSceneFileOfTheDescribedSceneDescribesTheSame) {
  const json described = scene::sceneToJson(original);
  auto fromJson = mustLoad(described);
  ASSERT_TRUE(fromJson);
  auto bytes = scene::encodeScene(*fromJson);
  ASSERT_TRUE(bytes) << bytes.error();
  scene::SceneLoad fromFile = scene::decodeScene(*bytes, "skinned.svs", classes);
  ASSERT_TRUE(fromFile.ok()) << fromFile.error();
  EXPECT_EQ(scene::sceneToJson(*fromFile.value()), described);
  sceneio::expectSameSkeleton(warp, sceneio::skeletonOf(*fromFile.value()), *fromFile.value());
}

// Each node's children by name, the root's included.
std::map<std::string, std::vector<std::string>> childrenByName(scene::Scene& s) {
  std::map<std::string, std::vector<std::string>> out;
  std::vector<scene::Node*> all{s.root()};
  all.insert(all.end(), s.nodes().begin(), s.nodes().end());
  for (scene::Node* n : all)
    for (scene::Node* c : n->children()) out[n->GetName()].push_back(c->GetName());
  return out;
}

// Parents whose children stand in another order than the one they were made
// in, and parents made after their children: both forms give every parent
// its children back in their order, and the scene file the nodes in theirs.
TEST_F(RoundTripTest, EveryParentGetsItsChildrenBackInTheirOrder) {
  scene::Scene original;
  std::map<std::string, scene::Node*> n;
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) n[name] = original.createNode(name);
  for (const auto& [child, parent] :
       std::vector<std::pair<const char*, const char*>>{{"c", "a"}, {"b", "a"}, {"a", "e"}, {"d", "b"}, {"g", "e"}})
    ASSERT_TRUE(original.reparent(n[child], n[parent])) << child;
  const auto expected = childrenByName(original);
  ASSERT_EQ(expected.at("e"), (std::vector<std::string>{"a", "g"}));
  ASSERT_EQ(expected.at(scene::ROOT_NODE_NAME), (std::vector<std::string>{"e", "f"}));

  auto described = again(original);
  ASSERT_TRUE(described);
  EXPECT_EQ(childrenByName(*described), expected);
  const auto bytes = scene::encodeScene(original);
  ASSERT_TRUE(bytes) << bytes.error();
  scene::SceneLoad filed = scene::decodeScene(*bytes, "order.svs", classes);
  ASSERT_TRUE(filed.ok()) << filed.error();
  EXPECT_EQ(childrenByName(*filed.value()), expected);
  std::vector<std::string> order;
  for (scene::Node* node : filed.value()->nodes()) order.push_back(node->GetName());
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

}  // namespace
