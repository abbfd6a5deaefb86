// `skelvane export`: the glTF character read back with tinygltf and played by
// a plain player written from the format, against `skelvane deform` at the
// same frames (turned to stand on y, as glTF does).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "gltf_player.h"
#include "mesh_files.h"
#include "program.h"

namespace clitest {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// The largest distance between matching points, and the longest bounding box diagonal over the
// frames, both in scene units. The tests bound the first by a fraction of the second, so that one
// tolerance fits characters of any scale.
struct Played {
  double largest = 0, size = 0;
};

// The player's points of mesh at every frame of frames against deform's;
// the file's animation starts at frames' first.
Played playAgainstDeform(Workspace& ws, const std::string& scene, const std::string& file, const std::string& mesh,
                         int firstFrame, const std::vector<int>& frames) {
  Played p;
  GltfPlayer player(ws.file(file));
  EXPECT_TRUE(player) << player.error();
  // Returning zeros also fails the callers' comparisons, since 0 is not less than a fraction of 0.
  if (!player) return p;
  for (int f : frames) {
    const std::string obj = "deformed_" + std::to_string(f) + ".obj";
    const Outcome r = ws.run("deform " + q(scene) + " --node " + q(mesh) + " --frame " + std::to_string(f) + " -o " + obj);
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<Vertex> want = objVertices(ws.file(obj));
    // The player counts frames from the start of the file, so frame 33 of an export of 20 to 40 is
    // its number 13. No frame may lie before firstFrame, or the unsigned conversion would wrap.
    const std::vector<Vertex> got = player.skinned(mesh, size_t(f - firstFrame));
    EXPECT_EQ(got.size(), want.size()) << mesh << " at frame " << f;
    // The loop below indexes both lists by the same vertex, so it must not be reached when their
    // lengths differ.
    if (got.size() != want.size()) return p;
    Vertex lo = want.front(), hi = want.front();
    for (size_t v = 0; v < want.size(); ++v) {
      p.largest = std::max(p.largest, distance(got[v], yUp(want[v])));
      // The box is measured on deform's unturned points. A quarter turn only swaps axes, so its
      // diagonal is the same in either orientation.
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], want[v][k]), hi[k] = std::max(hi[k], want[v][k]);
    }
    p.size = std::max(p.size, distance(lo, hi));
  }
  return p;
}

TEST(Export, ThePlayedArmIsTheDeformedArmAtEveryFrame) {
  Workspace ws;
  ASSERT_EQ(ws.run("demo -o demo").code, 0);
  const Outcome r = ws.run("export demo/arm.svs -o arm.glb");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("wrote arm.glb: 1 skinned mesh, 3 joints, frames 0 to 60"));
  const Played p = playAgainstDeform(ws, "demo/arm.svs", "arm.glb", "Arm", 0, {0, 17, 30, 60});
  std::printf("arm: largest %.3g of %.3g\n", p.largest, p.size);
  EXPECT_LT(p.largest, 2e-6 * p.size) << "float rounding only";
}

TEST(Export, AnImportedCharacterOfThreeMeshesSharesItsJoints) {
  Workspace ws;
  ASSERT_EQ(ws.run("import " + q(model("X/BCN_Epileptic.X")) + " -o bcn.svs").code, 0);
  ASSERT_EQ(ws.run("bind bcn.svs --all-skinned --skeleton B_Root_Pelvis_L -o bound.svs").code, 0);
  // An export that starts at frame 20 tests that the file's animation is shifted to its own
  // beginning. The same 20 is handed to playAgainstDeform below.
  const Outcome r = ws.run("export bound.svs --frames 20-40 -o bcn.gltf");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("3 skinned meshes, 54 joints, frames 20 to 40"));
  GltfPlayer file(ws.file("bcn.gltf"));
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(file.model().skins.size(), 3u);
  // The joints the three skins name are one set of nodes.
  std::vector<int> used;
  for (const auto& s : file.model().skins) used.insert(used.end(), s.joints.begin(), s.joints.end());
  // unique removes only neighbouring duplicates, so the list is sorted first. Skins with joint
  // nodes of their own would leave more than the 54 counted here.
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  EXPECT_EQ(used.size(), 54u);
  for (const char* mesh : {"Torso", "Head", "Legs"}) {
    const Played p = playAgainstDeform(ws, "bound.svs", "bcn.gltf", mesh, 20, {20, 33, 40});
    std::printf("%s: largest %.3g of %.3g\n", mesh, p.largest, p.size);
    EXPECT_LT(p.largest, 2e-6 * p.size) << mesh;
  }
}

TEST(Export, FourInfluencesCostWhatTheCommandSays) {
  Workspace ws;
  ASSERT_EQ(ws.run("import " + q(model("FBX/animation_with_skeleton.fbx")) + " -o rig.svs").code, 0);
  // The file's skin spreads vertices over up to six bones.
  ASSERT_EQ(ws.run("bind rig.svs --mesh Cube --skeleton Armature -o bound.svs").code, 0);
  // Without --max-influences the file keeps all six influences. It serves as the control at the
  // end: it must match to rounding, so the error in four.glb comes from the limit alone.
  const Outcome full = ws.run("export bound.svs --frames 0-10 -o full.glb");
  ASSERT_EQ(full.code, 0) << full.err;
  EXPECT_THAT(full.out, HasSubstr("up to 6 influences a vertex"));
  const Outcome four = ws.run("export bound.svs --frames 0-10 --max-influences 4 -o four.glb");
  ASSERT_EQ(four.code, 0) << four.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(four.out, m, std::regex("by ([0-9.e+-]+) at most and ([0-9.e+-]+) on average")))
      << four.out;
  const double said = std::stod(m[1]);
  // A cost of zero would make the two bounds below say nothing about dropped weights.
  EXPECT_GT(said, 0.0);
  GltfPlayer file(ws.file("four.glb"));
  ASSERT_TRUE(file);
  // glTF stores joints in sets of four a vertex, so a second set would mean that more than four
  // influences were written.
  EXPECT_EQ(file.model().meshes[0].primitives[0].attributes.count("JOINTS_1"), 0u) << "one set of four";
  const Played p = playAgainstDeform(ws, "bound.svs", "four.glb", "Cube", 0, {0, 5, 10});
  // The printed cost is held from both sides. Had the command said 0.2, the measured distance
  // would have to lie above 0.1 and, apart from a small allowance for the mesh's size, within
  // 0.2002. Too low a figure fails here, too generous a one on the next line.
  EXPECT_LE(p.largest, said * (1 + 1e-3) + 1e-5 * p.size);
  EXPECT_GT(p.largest, said * 0.5) << "the cost the command printed is the one it makes";
  const Played all = playAgainstDeform(ws, "bound.svs", "full.glb", "Cube", 0, {0, 5, 10});
  EXPECT_LT(all.largest, 2e-6 * all.size);
}

// The largest distance between deform's points of two scenes' meshes.
double deformedApart(Workspace& ws, const std::string& a, int frameA, const std::string& b, int frameB,
                     const std::string& mesh) {
  // Both output names are spelled as strings so that the two tuples have one type, which the
  // braced list needs. The names are fixed, so each call overwrites the files of the last.
  for (const auto& [scene, frame, out] :
       {std::tuple{a, frameA, std::string("a.obj")}, std::tuple{b, frameB, std::string("b.obj")}}) {
    const Outcome r = ws.run("deform " + q(scene) + " --node " + q(mesh) + " --frame " + std::to_string(frame) +
                             " -o " + out);
    EXPECT_EQ(r.code, 0) << r.err;
  }
  const std::vector<Vertex> va = objVertices(ws.file("a.obj")), vb = objVertices(ws.file("b.obj"));
  EXPECT_EQ(va.size(), vb.size());
  // When the vertex counts differ there is no meaningful distance, and this value fails whatever
  // bound the caller sets.
  double largest = va.size() == vb.size() ? 0 : 1e300;
  for (size_t v = 0; v < va.size() && v < vb.size(); ++v) largest = std::max(largest, distance(va[v], vb[v]));
  return largest;
}

TEST(Export, AnExportImportsAgainAndBindsToTheSameDeformation) {
  Workspace ws;
  ASSERT_EQ(ws.run("import " + q(model("X/BCN_Epileptic.X")) + " -o bcn.svs").code, 0);
  ASSERT_EQ(ws.run("bind bcn.svs --all-skinned --skeleton B_Root_Pelvis_L -o bound.svs").code, 0);
  ASSERT_EQ(ws.run("export bound.svs --frames 0-30 -o bcn.glb").code, 0);
  const Outcome back = ws.run("import bcn.glb -o back.svs");
  ASSERT_EQ(back.code, 0) << back.err;
  // The export's frame 0 is the bind pose, so the import keys its animation a frame later.
  EXPECT_THAT(back.out, HasSubstr("frames 1 to 31 (the file's frames 0 to 30, 1 later)"));
  const Outcome rebound = ws.run("bind back.svs --all-skinned --skeleton skeleton -o rebound.svs");
  ASSERT_EQ(rebound.code, 0) << rebound.err;
  for (const char* mesh : {"Torso", "Head", "Legs"})
    for (int f : {0, 12, 30}) {
      // The reimported animation lies one frame later, so frame 12 of the original is compared
      // with frame 13 of the rebound scene.
      const double apart = deformedApart(ws, "bound.svs", f, "rebound.svs", f + 1, mesh);
      EXPECT_LT(apart, 1e-5) << mesh << " at frame " << f;
    }
  // Normals and texture coordinates come back too.
  const json original = json::parse(ws.run("info --json bound.svs").out);
  const json again = json::parse(ws.run("info --json rebound.svs").out);
  // A node that is missing, or has no attributes, gives null instead of throwing. Two nulls would
  // be equal, so the original's list is first compared with the expected one, and only then the
  // two scenes with each other.
  auto attributes = [](const json& info, const std::string& node) {
    for (const json& n : info.at("nodes"))
      if (n.at("name") == node) return n.at("object").value("attributes", json());
    return json();
  };
  EXPECT_EQ(attributes(original, "Torso"), json({"normals", "texture coordinates"}));
  EXPECT_EQ(attributes(again, "Torso"), attributes(original, "Torso"));
}

TEST(Export, RefusesWithOneSentence) {
  struct Case {
    const char* args;
    int code;
    const char* message;
  };
  // Mistakes in the options themselves exit with 2, and names that the scene can't satisfy exit
  // with 1. Nobody is no node at all, while Elbow exists but isn't a skeleton, and the messages
  // must tell the two apart.
  const Case cases[] = {
      {"demo/arm.svs -o arm.obj", 2, "'arm.obj' ends neither in .glb nor in .gltf"},
      {"demo/arm.svs --warp Nobody -o arm.glb", 1, "has no node 'Nobody'"},
      {"demo/arm.svs --warp Elbow -o arm.glb", 1, "the node 'Elbow' holds no skeleton object"},
      {"demo/arm.svs --max-influences 0 -o arm.glb", 2, "--max-influences"},
  };
  Workspace ws;
  ASSERT_EQ(ws.run("demo -o demo").code, 0);
  for (const Case& c : cases) {
    const Outcome r = ws.run(std::string("export ") + c.args);
    EXPECT_EQ(r.code, c.code) << c.args;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.args;
    // The cases share one workspace, so the file must be missing after each of them. None of the
    // refused commands may leave a partial export behind.
    EXPECT_FALSE(ws.has("arm.glb"));
  }
}

}  // namespace
}  // namespace clitest
