// Transformations, keys and names of a small Collada file written here, whose
// matrices are known: Collada, like assimp, writes column-vector matrices row
// by row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "asset_files.h"
#include "scene/import/asset_import.h"
#include "scene_probe.h"

namespace {

using assettest::expectNear;
using assettest::holds;
using assettest::isBone;
using scene::Node;

// "Arm" turns 90 degrees about Z and moves to (1, 2, 3); at 0.5 s its key
// turns it 90 degrees about X and moves it to (4, 5, 6). "Still" turns 90
// degrees about Y and sits at (7, 8, 9).
std::string colladaText(const std::string& secondKeyTime = "0.5") {
  // The time of the second key is spliced in as text between two raw strings, so a caller can give
  // a number that no host time holds; the first key stays at 0. The 32 output numbers are two
  // matrices of 16, one per key, and the first equals the static matrix of "Arm".
  return R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <asset><up_axis>Y_UP</up_axis></asset>
  <library_animations>
    <animation id="turn">
      <source id="turn-in"><float_array id="turn-in-a" count="2">0 )" +
         secondKeyTime + R"(</float_array>
        <technique_common><accessor source="#turn-in-a" count="2" stride="1"><param name="TIME" type="float"/></accessor></technique_common></source>
      <source id="turn-out"><float_array id="turn-out-a" count="32">
        0 -1 0 1  1 0 0 2  0 0 1 3  0 0 0 1
        1 0 0 4  0 0 -1 5  0 1 0 6  0 0 0 1</float_array>
        <technique_common><accessor source="#turn-out-a" count="2" stride="16"><param name="TRANSFORM" type="float4x4"/></accessor></technique_common></source>
      <sampler id="turn-s"><input semantic="INPUT" source="#turn-in"/><input semantic="OUTPUT" source="#turn-out"/></sampler>
      <channel source="#turn-s" target="Arm/transform"/>
    </animation>
  </library_animations>
  <library_visual_scenes>
    <visual_scene id="rig" name="rig">
      <node id="Base" name="Base"><matrix sid="transform">1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</matrix>
        <node id="Arm" name="Arm"><matrix sid="transform">0 -1 0 1 1 0 0 2 0 0 1 3 0 0 0 1</matrix></node>
        <node id="Still" name="Still"><matrix sid="transform">0 0 1 7 0 1 0 8 -1 0 0 9 0 0 0 1</matrix></node>
      </node>
    </visual_scene>
  </library_visual_scenes>
  <scene><instance_visual_scene url="#rig"/></scene>
</COLLADA>
)";
}

// Each test gets its own folder, scene and import, made in SetUp. A failed ASSERT there keeps the
// test body from running, so the tests may rely on result and on the scene being filled.
class TransformImport : public testing::Test {
 protected:
  void SetUp() override {
    path = folder.file("rig.dae");
    assettest::writeText(path, colladaText());
    scene::ImportOptions asWritten;
    // The file says Y_UP, yet the tests compare world positions with the file's own numbers, such
    // as (7, 8, 9) for "Still". A turn from one up axis to another would break them.
    asWritten.up = 'z';
    ASSERT_TRUE(scene::importAsset(path, scene, error, &result, asWritten)) << error;
  }

  // The folder has to last as long as the test, since one test imports from path again and another
  // writes a second file beside it.
  assettest::TempFolder folder;
  std::string path;
  scene::Scene scene;
  scene::ImportResult result;
  std::string error;
};

TEST_F(TransformImport, StaticMatrixBecomesRowVectorMatrix) {
  Node* still = scene.findNode("Still");
  ASSERT_NE(still, nullptr);
  EXPECT_TRUE(still->controller().isStatic());
  // The file's matrix has the rows 0 0 1 7, 0 1 0 8 and -1 0 0 9. Its columns become the host's
  // rows: column 0 gives row 0 as (0, 0, -1), and the last column gives the translation.
  const Matrix3 m = still->localTM(0);
  expectNear(m.GetRow(0), {0, 0, -1}, 1e-6f, "x goes to -z");
  expectNear(m.GetRow(2), {1, 0, 0}, 1e-6f, "z goes to x");
  expectNear(m.GetTrans(), {7, 8, 9}, 1e-6f);
  // Row 0 plus the translation: (0, 0, -1) + (7, 8, 9) = (7, 8, 8). "Base" is the identity, so the
  // world matrix must agree with the local one.
  expectNear(Point3(1, 0, 0) * still->GetNodeTM(0), {7, 8, 8}, 1e-6f);
}

TEST_F(TransformImport, KeysReproduceTheKeyedMatrices) {
  Node* arm = scene.findNode("Arm");
  ASSERT_NE(arm, nullptr);
  const scene::Controller& c = arm->controller();
  ASSERT_FALSE(c.isStatic());
  ASSERT_EQ(c.rotationKeys().size(), 2u);
  EXPECT_EQ(c.rotationKeys()[0].time, 0);
  EXPECT_EQ(c.rotationKeys()[1].time, TICKS_PER_SECOND / 2);
  EXPECT_EQ(result.animationRange, Interval(0, TICKS_PER_SECOND / 2));

  // 90 degrees about +Z: (x, y, z, w) = (0, 0, sin 45, cos 45).
  const Quat q = c.rotationKeys()[0].value;
  EXPECT_NEAR(q.x, 0, 1e-6f);
  EXPECT_NEAR(q.y, 0, 1e-6f);
  // q and -q are the same rotation, so the sign of z alone is left open. The product z * w is sin
  // 45 * cos 45 = 0.5 for both, and would be -0.5 for a turn the other way.
  EXPECT_NEAR(std::abs(q.z), std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(q.z * q.w, 0.5f, 1e-6f);

  // The first key sends x to y: (0, 1, 0) + (1, 2, 3) = (1, 3, 3). It sends y to -x, which gives
  // (0, 2, 3).
  expectNear(Point3(1, 0, 0) * arm->localTM(0), {1, 3, 3}, 1e-6f, "first key");
  expectNear(Point3(0, 1, 0) * arm->localTM(0), {0, 2, 3}, 1e-6f, "first key");
  // The second key sends y to z: (0, 0, 1) + (4, 5, 6) = (4, 5, 7). It sends z to -y, which gives
  // (4, 4, 6).
  expectNear(Point3(0, 1, 0) * arm->localTM(TICKS_PER_SECOND / 2), {4, 5, 7}, 1e-6f, "second key");
  expectNear(Point3(0, 0, 1) * arm->localTM(TICKS_PER_SECOND / 2), {4, 4, 6}, 1e-6f, "second key");
}

TEST_F(TransformImport, HierarchyRolesAndNames) {
  Node* top = result.top;
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->parent(), scene.root());
  Node* base = scene.findNode("Base");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->parent(), top);
  EXPECT_EQ(scene.findNode("Arm")->parent(), base);
  // Animated and empty: a bone; its parent, above every joint, is a dummy.
  EXPECT_TRUE(isBone(scene.findNode("Arm")));
  EXPECT_TRUE(holds(base, dummyObjectClassID));
  EXPECT_TRUE(holds(scene.findNode("Still"), dummyObjectClassID));
  // The four are the top node, "Base", "Arm" and "Still"; the scene's root is not among them.
  EXPECT_EQ(result.nodes, 4);
  EXPECT_EQ(result.boneNodes, 1);
  EXPECT_EQ(int(scene.nodes().size()), 4);
}

TEST_F(TransformImport, SecondImportTakesFreshNames) {
  scene::ImportResult again;
  ASSERT_TRUE(scene::importAsset(path, scene, error, &again)) << error;
  EXPECT_EQ(int(scene.nodes().size()), 8);
  ASSERT_NE(scene.findNode("Arm.2"), nullptr);
  ASSERT_NE(scene.findNode("Still.2"), nullptr);
  EXPECT_NE(again.top, result.top);
  // Two steps up from "Arm.2" lead through the second copy of "Base" to the second top node, so
  // the new nodes hang together and not under the first import.
  EXPECT_EQ(scene.findNode("Arm.2")->parent()->parent(), again.top);
  EXPECT_FALSE(scene.findNode("Arm.2")->controller().isStatic());
}

TEST_F(TransformImport, KeyBeyondTheHostsTimeLeavesTheSceneAsItWas) {
  const std::string far = folder.file("far.dae");
  // A million seconds is more ticks than a host time holds.
  assettest::writeText(far, colladaText("1000000"));
  // The count is taken after the import in SetUp, so a node left behind by the failed one would
  // show.
  const size_t before = scene.nodes().size();
  EXPECT_FALSE(scene::importAsset(far, scene, error));
  EXPECT_NE(error.find("\"" + far + "\""), std::string::npos) << error;
  EXPECT_NE(error.find("time out of range"), std::string::npos) << error;
  EXPECT_EQ(scene.nodes().size(), before);
  // "Arm" is taken already, so a leftover of the failed import would be found under this name.
  EXPECT_EQ(scene.findNode("Arm.2"), nullptr);
}

}  // namespace
