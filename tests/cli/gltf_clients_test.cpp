// Real clients of the exported glTF, under Node.js: Khronos' validator finds
// no error and no warning, and three.js plays the character as `skelvane
// deform` does, to the cost that the export printed for four influences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "gltf_player.h"
#include "mesh_files.h"
#include "program.h"

namespace clitest {
namespace {

using nlohmann::json;

const std::string NODE_MODULES = SKELVANE_NODE_MODULES;
const std::string JS = SKELVANE_JS_DIR;

class GltfClients : public testing::Test {
 protected:
  // A missing package is a failure, not a skip. A fatal assertion in SetUp keeps the test body
  // from running, so no Node.js script starts without its library.
  void SetUp() override {
    for (const char* package : {"gltf-validator", "three"})
      ASSERT_TRUE(std::filesystem::exists(NODE_MODULES + "/" + package + "/package.json"))
          << "the npm package " << package << " is not in " << NODE_MODULES << " (./dev test installs it)";
  }

  // Standard output of a Node.js script of tests/cli/js, run in the workspace.
  json node(const std::string& script, const std::string& args) {
    // Running from the workspace lets the scripts take the same relative file names as the
    // skelvane commands. Each script gets the modules' folder as its first argument, and its two
    // output streams go to separate files so that messages can't spoil the JSON.
    const std::string command = "cd " + q(ws.path()) + " && node " + q(JS + "/" + script) + " " + q(NODE_MODULES) +
                                " " + args + " > node.out 2> node.err";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << readText(ws.file("node.err"));
    // With exceptions turned off, output that isn't JSON gives a discarded value instead of a
    // throw. It is neither an object nor an array, which is what the callers test for.
    return json::parse(readText(ws.file("node.out")), nullptr, false);
  }

  void expectValid(const std::string& file) {
    const json report = node("validate.mjs", q(file));
    // This leaves only the helper, not the test that called it, so the remaining files are still
    // validated.
    ASSERT_TRUE(report.is_object()) << file;
    EXPECT_EQ(report.at("errors"), 0) << file << ": " << report.at("messages").dump();
    EXPECT_EQ(report.at("warnings"), 0) << file << ": " << report.at("messages").dump();
  }

  // The largest distance of three.js's points of mesh from deform's, at frames.
  double playedByThree(const std::string& scene, const std::string& file, const std::string& mesh,
                       const std::vector<int>& frames) {
    std::string seconds;
    char text[32];
    for (int f : frames) {
      // Times count from frame 0 at 30 frames a second, so the file's animation has to start at
      // frame 0. Seventeen digits carry a double through text unchanged: frame 25 is passed as
      // 0.83333333333333337.
      std::snprintf(text, sizeof text, " %.17g", f / 30.0);
      seconds += text;
    }
    const json played = node("three_skin.mjs", q(file) + " " + q(mesh) + seconds);
    EXPECT_TRUE(played.is_array());
    double largest = 0;
    // An expectation doesn't stop the function, so the loop tests for the array again before
    // indexing it. If there is none, 0 is returned, but the test has already failed.
    for (size_t i = 0; i < frames.size() && played.is_array(); ++i) {
      const std::string obj = "three_" + std::to_string(frames[i]) + ".obj";
      const Outcome r = ws.run("deform " + q(scene) + " --node " + q(mesh) + " --frame " + std::to_string(frames[i]) +
                               " -o " + obj);
      EXPECT_EQ(r.code, 0) << r.err;
      const std::vector<Vertex> want = objVertices(ws.file(obj));
      EXPECT_EQ(played[i].size(), want.size());
      // The bounds of both lists are tested because a difference in their lengths, reported above,
      // doesn't end the function. yUp turns deform's point to glTF's y-up axes before the distance
      // is taken.
      for (size_t v = 0; v < want.size() && v < played[i].size(); ++v)
        largest =
            std::max(largest, distance(Vertex{played[i][v][0], played[i][v][1], played[i][v][2]}, yUp(want[v])));
    }
    return largest;
  }

  Workspace ws;
};

TEST_F(GltfClients, TheValidatorFindsNothingWrongWithTheArmOrAnImportedCharacter) {
  ASSERT_EQ(ws.run("demo -o demo").code, 0);
  ASSERT_EQ(ws.run("export demo/arm.svs -o arm.glb").code, 0);
  // A part of the animation in the text form, so that the validator also sees a range that doesn't
  // start at frame 0.
  ASSERT_EQ(ws.run("export demo/arm.svs --frames 10-12 -o arm.gltf").code, 0);
  ASSERT_EQ(ws.run("import " + q(model("X/BCN_Epileptic.X")) + " -o bcn.svs").code, 0);
  // The import only reads the character. Binding comes next, as the export and the deformation
  // both work from the bound scene.
  ASSERT_EQ(ws.run("bind bcn.svs --all-skinned --skeleton B_Root_Pelvis_L -o bound.svs").code, 0);
  ASSERT_EQ(ws.run("export bound.svs --frames 0-5 -o bcn.glb").code, 0);
  for (const char* file : {"arm.glb", "arm.gltf", "bcn.glb"}) expectValid(file);
}

TEST_F(GltfClients, ThreeJsPlaysTheArmAsTheDeformationDoes) {
  ASSERT_EQ(ws.run("demo -o demo").code, 0);
  ASSERT_EQ(ws.run("export demo/arm.svs --max-influences 4 -o arm.glb").code, 0);
  const double largest = playedByThree("demo/arm.svs", "arm.glb", "Arm", {0, 25, 60});
  std::printf("arm in three.js: largest %.3g\n", largest);
  EXPECT_LT(largest, 1e-4) << "the arm's vertices take at most four bones: float rounding only";
}

TEST_F(GltfClients, ThreeJsPlaysAnImportedCharacterAsTheDeformationDoes) {
  ASSERT_EQ(ws.run("import " + q(model("X/BCN_Epileptic.X")) + " -o bcn.svs").code, 0);
  ASSERT_EQ(ws.run("bind bcn.svs --all-skinned --skeleton B_Root_Pelvis_L -o bound.svs").code, 0);
  // The limit of 4 drops nothing here, since no vertex has more than 3 influences. That is why the
  // bound below can be as tight as rounding allows. The frames played, 0, 17 and 40, lie within
  // the exported range.
  const Outcome r = ws.run("export bound.svs --frames 0-40 --max-influences 4 -o bcn.glb");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, testing::HasSubstr("up to 3 influences a vertex")) << "no weight is left out";
  for (const char* mesh : {"Torso", "Head"}) {
    const double largest = playedByThree("bound.svs", "bcn.glb", mesh, {0, 17, 40});
    std::printf("%s in three.js: largest %.3g\n", mesh, largest);
    EXPECT_LT(largest, 1e-5) << mesh;
  }
}

TEST_F(GltfClients, ThreeJsWithFourInfluencesStaysWithinWhatTheExportSaid) {
  ASSERT_EQ(ws.run("import " + q(model("FBX/animation_with_skeleton.fbx")) + " -o rig.svs").code, 0);
  ASSERT_EQ(ws.run("bind rig.svs --mesh Cube --skeleton Armature -o bound.svs").code, 0);
  const Outcome r = ws.run("export bound.svs --frames 0-20 --max-influences 4 -o rig.glb");
  ASSERT_EQ(r.code, 0) << r.err;
  std::smatch m;
  // The export's own figure is read from its output. The character set takes in signs and an
  // exponent, so a figure printed like 1.2e-05 is captured whole.
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex("by ([0-9.e+-]+) at most"))) << r.out;
  const double said = std::stod(m[1]);
  expectValid("rig.glb");
  const double largest = playedByThree("bound.svs", "rig.glb", "Cube", {0, 10, 20});
  std::printf("rig in three.js: largest %.4g, the export said %.4g\n", largest, said);
  // The slack makes room for the rounding of the printed figure and of the player's arithmetic:
  // had the export said 2, up to 2.003 would pass.
  EXPECT_LE(largest, said * (1 + 1e-3) + 1e-3);
}

}  // namespace
}  // namespace clitest
