// `skelvane demo`: the main job on the built-in arm.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "cli/mesh_files.h"
#include "cli/program.h"

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::UnorderedElementsAre;

TEST(Demo, WritesEveryFileAndSaysSo) {
  Workspace ws;
  const Outcome r = ws.run("demo -o out");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(ws.file("out"))) files.push_back(e.path().filename());
  EXPECT_THAT(files, UnorderedElementsAre("arm_0000.obj", "arm_0010.obj", "arm_0020.obj", "arm_0030.obj",
                                          "arm_0040.obj", "arm_0050.obj", "arm_0060.obj", "arm_0030.png", "arm.glb",
                                          "arm.svs", "arm.json"));
  for (const std::string& f : files) EXPECT_THAT(r.out, HasSubstr("wrote out/" + f + ": ")) << f;
  EXPECT_EQ(readText(ws.file("out/arm_0030.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The same character as `skelvane export` of the demo's scene writes.
  ASSERT_EQ(ws.run("export out/arm.svs -o exported.glb").code, 0);
  EXPECT_EQ(readText(ws.file("out/arm.glb")), readText(ws.file("exported.glb")));
}

TEST(Demo, WritesToSkelvaneDemoByDefault) {
  Workspace ws;
  ASSERT_EQ(ws.run("demo").code, 0);
  EXPECT_TRUE(ws.has("skelvane-demo/arm.svs"));
}

// The arm's tube: radius 1.5 about the z axis, from z = 0 to 30. At frame 30
// the shoulder has turned 15° about y, the elbow 45° (its key) and the wrist
// 15°, and the hand link has grown from 10 to 12, so the hand's pivot is at
//   10 (sin 15°, 0, cos 15°) + 10 (sin 60°, 0, cos 60°) + 12 (sin 75°, 0, cos 75°)
//   = (2.588 + 8.660 + 11.591, 0, 9.659 + 5 + 3.106) = (22.839, 0, 17.765).
// The centre of the tube's far cap, the hand's pivot at rest, follows it.
TEST(Demo, TheSceneFileDeformsToABentArmAtFrameThirty) {
  Workspace ws;
  ASSERT_EQ(ws.run("demo -o out").code, 0);
  ASSERT_EQ(ws.run("deform out/arm.svs --frame 0 -o rest.obj").code, 0);
  const Outcome r = ws.run("deform out/arm.svs --frame 30 -o bent.obj");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readText(ws.file("bent.obj")), readText(ws.file("out/arm_0030.obj")));

  const std::vector<Vertex> rest = objVertices(ws.file("rest.obj")), bent = objVertices(ws.file("bent.obj"));
  ASSERT_GT(rest.size(), 2000u);
  ASSERT_EQ(bent.size(), rest.size());
  size_t farCap = rest.size();
  for (size_t i = 0; i < rest.size(); ++i) {
    EXPECT_LE(std::hypot(rest[i][0], rest[i][1]), 1.5 + 1e-3) << i;
    EXPECT_GE(rest[i][2], -1e-3) << i;
    EXPECT_LE(rest[i][2], 30 + 1e-3) << i;
    if (distance(rest[i], {0, 0, 30}) < 1e-3) farCap = i;
  }
  ASSERT_LT(farCap, rest.size());
  EXPECT_LT(distance(bent[farCap], {22.839, 0, 17.765}), 1.0)
      << bent[farCap][0] << ", " << bent[farCap][1] << ", " << bent[farCap][2];
}

}  // namespace
}  // namespace clitest
