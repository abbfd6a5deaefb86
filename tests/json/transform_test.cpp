// Transforms and offsets: the static forms, keys on separate tracks with
// their interpolation and held ends, frames as ticks, and the form written back.
#include <cmath>

#include "json_fixture.h"

namespace {

using namespace jsontest;

// Loads small JSON scenes and checks the matrices, key tracks and JSON that come out of them. The
// loading tests wrap a transform fragment in a one-node scene through single(), check the pointer,
// then read node N's controller or matrices at a given tick. Points are row vectors, so in a
// product the leftmost matrix acts first. The writing tests go the other way: a scene, built by
// hand or loaded, passes through sceneToJson and the result is compared with expected JSON.
constexpr float HALF_SQRT2 = 0.70710678f;

class TransformTest : public JsonTest {
 protected:
  // A scene of one dummy node with the given fields.
  std::unique_ptr<scene::Scene> single(const json& fields) {
    json node = {{"name", "N"}, {"object", {{"type", "dummy"}}}};
    // The merge works on top-level keys, so a test that passes its own "object" would replace the
    // dummy one whole.
    node.update(fields);
    // json::array keeps the single node a list of one, which plain braces would leave ambiguous.
    return mustLoad({{"skelvane", 1}, {"nodes", json::array({node})}});
  }
  // Returns a copy because the tree it indexes is a temporary.
  static json written(scene::Scene& s) { return scene::sceneToJson(s)["nodes"][0]; }
};

// The tolerance is absolute and per component. 0.70710678 is itself rounded, so a quarter turn can
// leave tiny remainders where exact arithmetic gives 0.
void expectNear(const Point3& got, const Point3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST_F(TransformTest, StaticFieldsComposeScaleThenRotationThenTranslation) {
  auto s = single(json::parse(R"({"transform": {"position": [1, 2, 3], "rotation": [0, 0, 0.70710678, 0.70710678],
                                                "scale": [2, 2, 2]}})"));
  ASSERT_TRUE(s);
  const scene::Controller& c = s->findNode("N")->controller();
  EXPECT_TRUE(c.isStatic());
  // x is doubled, turned onto y (right-handed about z), then moved.
  expectNear(Point3(1, 0, 0) * c.localTM(0), {1, 4, 3});
  // (0, 1, 0) grows to (0, 2, 0), turns to (-2, 0, 0) and moves by (1, 2, 3).
  expectNear(Point3(0, 1, 0) * c.localTM(0), {-1, 2, 3});
}

TEST_F(TransformTest, AMatrixGivesTheAxesAndTheTranslationAsRows) {
  auto s = single(json::parse(R"({"transform": {"matrix": [[0, 1, 0], [-1, 0, 0], [0, 0, 2], [5, 6, 7]]}})"));
  ASSERT_TRUE(s);
  const Matrix3 m = s->findNode("N")->localTM(0);
  EXPECT_EQ(m.GetRow(0), Point3(0, 1, 0));
  EXPECT_EQ(m.GetRow(1), Point3(-1, 0, 0));
  EXPECT_EQ(m.GetRow(2), Point3(0, 0, 2));
  EXPECT_EQ(m.GetRow(3), Point3(5, 6, 7));
  // The point picks out row 0 and adds the translation row: (0, 1, 0) + (5, 6, 7).
  EXPECT_EQ(Point3(1, 0, 0) * m, Point3(5, 7, 7));
}

TEST_F(TransformTest, TheOffsetComesBeforeTheNodeTransformation) {
  auto s = single(json::parse(R"({"transform": {"rotation": [0, 0, 0.70710678, 0.70710678]},
                                  "offset": {"position": [3, 0, 0]}})"));
  ASSERT_TRUE(s);
  scene::Node* n = s->findNode("N");
  EXPECT_EQ(n->objectOffset(), TransMatrix({3, 0, 0}));
  // The offset moves the object along x; the node then turns it onto y.
  expectNear(Point3(0, 0, 0) * n->GetObjectTM(0), {0, 3, 0});
}

TEST_F(TransformTest, TracksInterpolateBetweenTheirOwnKeysAndHoldTheirEnds) {
  auto s = single(json::parse(R"({"transform": {"keys": [
      {"frame": 0, "position": [0, 0, 0], "rotation": [0, 0, 0, 1]},
      {"frame": 10, "position": [10, 0, 0], "rotation": [0, 0, 0.70710678, 0.70710678]},
      {"frame": 20, "scale": [2, 2, 2]}]}})"));
  ASSERT_TRUE(s);
  const scene::Controller& c = s->findNode("N")->controller();
  ASSERT_FALSE(c.isStatic());
  // The key at frame 20 gives just a scale, so it adds nothing to these two tracks.
  EXPECT_EQ(c.positionKeys().size(), 2u);
  EXPECT_EQ(c.rotationKeys().size(), 2u);
  ASSERT_EQ(c.scaleKeys().size(), 1u);
  EXPECT_EQ(c.scaleKeys()[0].time, 20 * TICKS_PER_FRAME);

  const TimeValue mid = 5 * TICKS_PER_FRAME;
  expectNear(c.position(mid), {5, 0, 0});
  const Quat q = c.rotation(mid);
  // Halfway through a 90 degree turn is 45 degrees, and a quaternion stores the half angle: pi/8,
  // with a sine of about 0.383.
  EXPECT_NEAR(q.z, std::sin(M_PI / 8), 1e-5);
  EXPECT_NEAR(q.w, std::cos(M_PI / 8), 1e-5);
  // The scale track's one key holds on both sides of it.
  expectNear(c.scale(mid), {2, 2, 2});
  expectNear(c.position(30 * TICKS_PER_FRAME), {10, 0, 0});
  expectNear(c.position(-4 * TICKS_PER_FRAME), {0, 0, 0});
}

TEST_F(TransformTest, AFieldNoKeyGivesIsTheIdentity) {
  auto s = single(json::parse(R"({"transform": {"keys": [{"frame": 3, "position": [1, 2, 3]}]}})"));
  ASSERT_TRUE(s);
  const scene::Controller& c = s->findNode("N")->controller();
  EXPECT_EQ(c.rotation(0), Quat());
  EXPECT_EQ(c.scale(0), Point3(1, 1, 1));
  // Time 0 lies before the key at frame 3, so its position is held backwards.
  EXPECT_EQ(c.localTM(0), TransMatrix({1, 2, 3}));
}

TEST_F(TransformTest, FramesBecomeTicksAndComeBackAsFrames) {
  auto s = single(json::parse(R"({"transform": {"keys": [{"frame": 2.5, "position": [1, 0, 0]},
                                                          {"frame": -3, "position": [0, 0, 0]}]}})"));
  ASSERT_TRUE(s);
  const scene::Controller& c = s->findNode("N")->controller();
  ASSERT_EQ(c.positionKeys().size(), 2u);
  // The keys were given as 2.5 then -3; the track keeps them in time order.
  EXPECT_EQ(c.positionKeys()[0].time, -3 * TICKS_PER_FRAME);
  // 2.5 frames are 400 ticks, at 160 ticks a frame.
  EXPECT_EQ(c.positionKeys()[1].time, 400);
  const json keys = written(*s)["transform"]["keys"];
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0]["frame"], -3);
  // JSON numbers compare equal across integer and floating types, so -3.0 would pass the check
  // above; the type needs its own.
  EXPECT_TRUE(keys[0]["frame"].is_number_integer());
  EXPECT_EQ(keys[1]["frame"], 2.5);
}

TEST_F(TransformTest, KeysAreWrittenOnePerTimeWithTheTracksKeyedThen) {
  scene::Scene s;
  scene::Node* n = s.createNode("N");
  scene::Controller c;
  c.setPositionKey(0, {0, 0, 0});
  c.setPositionKey(10 * TICKS_PER_FRAME, {10, 0, 0});
  c.setRotationKey(10 * TICKS_PER_FRAME, {0, 0, 0.5f, 0.8660254f});
  c.setScaleKey(20 * TICKS_PER_FRAME, {1, 2, 0.5f});
  n->setController(c);
  const json want = json::parse(R"({"keys": [
      {"frame": 0, "position": [0, 0, 0]},
      {"frame": 10, "position": [10, 0, 0], "rotation": [0, 0, 0.5, 0.8660254]},
      {"frame": 20, "scale": [1, 2, 0.5]}]})");
  // This comparison is exact, so 0.8660254f must be written as a number equal to the parsed
  // 0.8660254, not merely close to it.
  EXPECT_EQ(written(s)["transform"], want);
}

TEST_F(TransformTest, StaticTransformsAreWrittenAsMatricesAndTheIdentityNotAtAll) {
  scene::Scene s;
  s.createNode("N")->setLocalTM(RotateZMatrix(0.5f) * TransMatrix({1, 2, 3}));
  s.createNode("Plain");
  const json nodes = scene::sceneToJson(s)["nodes"];
  ASSERT_TRUE(nodes[0]["transform"].contains("matrix"));
  EXPECT_EQ(nodes[0]["transform"].size(), 1u);
  // The rotation comes first in the product, so it leaves the translation row untouched.
  EXPECT_EQ(nodes[0]["transform"]["matrix"][3], json::parse("[1, 2, 3]"));
  EXPECT_FALSE(nodes[1].contains("transform"));
  EXPECT_FALSE(nodes[1].contains("offset"));
  EXPECT_FALSE(nodes[1].contains("object"));
}

TEST_F(TransformTest, TheExampleTracksAreWrittenBackAsTheyWereGiven) {
  auto s = mustLoad(formExample());
  ASSERT_TRUE(s);
  json given = formExample();
  json out = scene::sceneToJson(*s);
  // Compares this one node's transform, so differences elsewhere in the scene do not fail the
  // test.
  EXPECT_EQ(nodeIn(out, "Upper")["transform"], nodeIn(given, "Upper")["transform"]);
}

TEST_F(TransformTest, AnEmptyKeyListIsTheIdentity) {
  auto s = single(json::parse(R"({"transform": {"keys": []}})"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->findNode("N")->localTM(7 * TICKS_PER_FRAME), Matrix3(true));
}

}  // namespace
