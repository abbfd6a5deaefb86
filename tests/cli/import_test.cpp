// `skelvane import` of real model files, and what the other commands make of
// the scenes it writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/mesh_files.h"
#include "cli/program.h"
#include "support/triangle_gltf.h"

namespace clitest {
namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::StartsWith;

struct Model {
  const char* file;
  const char* mesh;  // a node holding a mesh, or "" for motion only
  const char* bone;  // a joint that must come out as a linked bone
};

// The formats differ in what they bring: the BVH is tried for a joint alone, the X and OBJ files
// for a mesh alone, and the FBX for both.
const Model MODELS_TRIED[] = {
    {"BVH/01_01.bvh", "", "LeftUpLeg"},
    {"X/BCN_Epileptic.X", "Torso", ""},
    {"FBX/animation_with_skeleton.fbx", "Cube", "Bone.001"},
    {"OBJ/WusonOBJ.obj", "default", ""},
};

// contains() must come first, because at() would throw on a node without an object. Each
// comparison adds 1 or 0.
int count(const json& nodes, const std::string& type) {
  int n = 0;
  for (const json& node : nodes) n += node.contains("object") && node["object"].at("type") == type;
  return n;
}

TEST(Import, ModelsBecomeScenesThatInfoReads) {
  for (const Model& m : MODELS_TRIED) {
    for (const char* out : {"scene.svs", "scene.json"}) {
      // A new workspace for each format keeps one run's scene from passing for the next one's
      // output.
      Workspace ws;
      const Outcome r = ws.run("import " + q(model(m.file)) + " -o " + out);
      ASSERT_EQ(r.code, 0) << m.file << ": " << r.err;
      EXPECT_THAT(r.out, StartsWith(std::string("wrote ") + out + ": ")) << m.file;
      const Outcome info = ws.run(std::string("info --json ") + out);
      ASSERT_EQ(info.code, 0) << m.file << ": " << info.err;
      const json nodes = json::parse(info.out).at("nodes");
      // The summary line counts what the scene holds.
      EXPECT_THAT(r.out, HasSubstr(std::to_string(nodes.size()) + " nodes from")) << m.file;
      EXPECT_THAT(r.out, HasSubstr("(" + std::to_string(count(nodes, "mesh")) + " meshes, " +
                                   std::to_string(count(nodes, "bone")) + " bones"))
          << m.file;
      // An empty name counts as found from the start, so nothing is demanded of a model that lacks
      // that kind of node.
      bool meshFound = *m.mesh == 0, boneFound = *m.bone == 0;
      for (const json& n : nodes) {
        // The name is compared first, so the object is looked up only on the matching node; other
        // nodes may have no object at all. For a bone, having a parent is part of the condition.
        meshFound |= n.at("name") == m.mesh && n.at("object").at("vertexCount") > 0;
        boneFound |= n.at("name") == m.bone && n.at("object").at("type") == "bone" && n.contains("parent");
      }
      EXPECT_TRUE(meshFound) << m.file;
      EXPECT_TRUE(boneFound) << m.file;
      EXPECT_EQ(ws.run(std::string("info ") + out).code, 0) << m.file;
    }
  }
}

// Runs the whole chain of import, bind and deform on one file, each command reading the scene that
// the one before it wrote.
TEST(Import, AnImportedRigBindsAndItsAnimationBendsTheMesh) {
  Workspace ws;
  const Outcome imported = ws.run("import " + q(model("FBX/animation_with_skeleton.fbx")) + " -o rig.json");
  ASSERT_EQ(imported.code, 0) << imported.err;
  // The bind pose at frame 0, the file's frames 0 to 25 a frame later.
  EXPECT_THAT(imported.out, HasSubstr("frames 1 to 26"));
  const Outcome bound = ws.run("bind rig.json --warp Skin --mesh Cube --skeleton Armature -o skin.svs");
  ASSERT_EQ(bound.code, 0) << bound.err;
  // The zones of the 12 joints that lead vertices of the skin; the chains'
  // "_end" tips and the two joints that lead none have none.
  EXPECT_THAT(bound.out, HasSubstr("with 12 bones"));
  EXPECT_THAT(bound.out, HasSubstr("bone Bone.006_zone (geometry)"));
  ASSERT_EQ(ws.run("deform skin.svs --frames 0-20 -o cube.obj").code, 0);
  const std::vector<Vertex> rest = objVertices(ws.file("cube_0000.obj")), moved = objVertices(ws.file("cube_0020.obj"));
  // The equal counts must hold before the loop below, which uses one index for both lists.
  ASSERT_EQ(rest.size(), 4224u) << "the file's vertices as its reader gives them, one per face corner";
  ASSERT_EQ(moved.size(), rest.size());
  double most = 0;
  // Keeps the largest distance any vertex travels between frames 0 and 20. Many vertices may stay
  // still, so the test asks only that the animation visibly moves some part.
  for (size_t i = 0; i < rest.size(); ++i) most = std::max(most, distance(rest[i], moved[i]));
  EXPECT_GT(most, 0.1);
}

struct BadAsset {
  const char* name;
  const char* contents;  // none: the file is missing
  const char* message;
};

// A message ending in ": " checks only that the file is named; the reason after it is left open.
// The missing file's message is given in full.
const BadAsset BAD_ASSETS[] = {
    {"missing.obj", nullptr, "Cannot import \"missing.obj\": the file does not exist."},
    {"broken.fbx", "Kaydara FBX Binary  \x00\x1a\x00 truncated", "Cannot import \"broken.fbx\": "},
    {"broken.bvh", "HIERARCHY\nROOT Hips\n{\n OFFSET 0 0\n", "Cannot import \"broken.bvh\": "},
};

TEST(Import, BrokenOrMissingAssetsFailNamingTheFile) {
  for (const BadAsset& c : BAD_ASSETS) {
    Workspace ws;
    // A null contents pointer means the file is never created, which is how the missing case
    // arises.
    if (c.contents) writeText(ws.file(c.name), c.contents);
    const Outcome r = ws.run(std::string("import ") + c.name + " -o scene.json");
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.name;
    EXPECT_FALSE(ws.has("scene.json")) << c.name;
  }
}

// The file no model may reach, by its absolute path and by the path that
// climbs to it from the model's folder.
struct Secret {
  std::string absolute, climbing;
};

// The URI and the refusal are functions because the secret's paths contain temporary folders that
// exist only once the test runs.
struct Reference {
  const char* file;
  std::function<std::string(const Secret&)> uri;
  // What the refusal says after naming the file; none: the model imports.
  std::function<std::string(const Secret&)> refusal;
};

// The first three entries are refused for an absolute path, a climbing path and a symbolic link.
// The last two must import: a file beside the model and data embedded in the URI. Their nullptr
// becomes an empty std::function, which tests as false.
const Reference REFERENCES[] = {
    {"absolute.gltf", [](const Secret& s) { return s.absolute; },
     [](const Secret& s) {
       return "it refers to \"" + s.absolute +
              "\" by an absolute path, but a model may refer only to files in its own folder.";
     }},
    {"climbs.gltf", [](const Secret& s) { return s.climbing; },
     [](const Secret& s) { return "it refers to \"" + s.climbing + "\", which lies outside the model's folder."; }},
    {"link.gltf", [](const Secret&) { return "link.bin"; },
     [](const Secret&) { return "it refers to \"link.bin\", which lies outside the model's folder."; }},
    {"own.gltf", [](const Secret&) { return "own.bin"; }, nullptr},
    {"data.gltf", [](const Secret&) { return gltftest::dataUri(gltftest::REACHABLE); }, nullptr},
};

// Run from the model's own folder, where a buffer's absolute path used to be
// read as it stands: a model reaches no file outside its folder.
TEST(Import, AModelReachesOnlyFilesInItsOwnFolder) {
  Workspace models;
  TempFolder outside;
  const Secret secret{outside.file("secret.bin"),
                      std::filesystem::relative(outside.file("secret.bin"), models.path()).string()};
  // rfind with position 0 checks for a prefix. Without a leading "../" the climbing case would not
  // leave the folder and would prove nothing.
  ASSERT_EQ(secret.climbing.rfind("../", 0), 0u) << secret.climbing;
  writeText(secret.absolute, gltftest::bytes(gltftest::FORBIDDEN));
  writeText(models.file("own.bin"), gltftest::bytes(gltftest::REACHABLE));
  // The link's name lies inside the model's folder while its target lies outside, so judging the
  // URI's text alone would let it through.
  std::filesystem::create_symlink(secret.absolute, models.file("link.bin"));
  for (const Reference& c : REFERENCES) {
    writeText(models.file(c.file), gltftest::triangleGltf(c.uri(secret)));
    // With --up z the positions are not turned, so the deformed triangle can be compared directly
    // with the numbers in REACHABLE.
    const Outcome r = models.run(std::string("import ") + c.file + " --up z -o scene.json");
    if (c.refusal) {
      EXPECT_EQ(r.code, 1) << c.file;
      EXPECT_EQ(r.err, "Cannot import \"" + std::string(c.file) + "\": " + c.refusal(secret) + "\n");
      EXPECT_FALSE(models.has("scene.json")) << c.file;
      continue;
    }
    ASSERT_EQ(r.code, 0) << c.file << ": " << r.err;
    ASSERT_EQ(models.run("deform scene.json --node triangle -o triangle.obj").code, 0) << c.file;
    const std::vector<Vertex> v = objVertices(models.file("triangle.obj"));
    ASSERT_EQ(v.size(), 3u) << c.file;
    // Nine numbers are three points in a row: i = 5 is point 1, axis 2. Matching them shows that
    // the buffer's contents were really read.
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(v[i / 3][i % 3], gltftest::REACHABLE[i], 1e-6) << c.file;
    // The cases share one workspace. A scene left behind would make the check that a refused
    // import writes nothing fail for a later case.
    std::filesystem::remove(models.file("scene.json"));
  }
}

}  // namespace
}  // namespace clitest

namespace clitest {
namespace {

// The tallest side of the box around the bound mesh at frame 0, by axis.
int tallestAxis(const std::vector<Vertex>& v) {
  // Starting from the first vertex needs no artificial limits but requires a list that is not
  // empty.
  Vertex lo = v.front(), hi = v.front();
  for (const Vertex& p : v)
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  int tallest = 0;
  // The strict comparison lets the lower axis win a tie. Sides of 2, 5 and 5 give axis 1.
  for (int k = 1; k < 3; ++k)
    if (hi[k] - lo[k] > hi[tallest] - lo[tallest]) tallest = k;
  return tallest;
}

TEST(Import, AYUpCharacterStandsOnZUnlessTheFileIsSaidToBeZUp) {
  Workspace ws;
  // The same file is imported twice, differing only in --up, so any difference in the tallest axis
  // comes from the turn.
  const std::string bcn = q(model("X/BCN_Epileptic.X"));
  const Outcome turned = ws.run("import " + bcn + " -o turned.svs");
  ASSERT_EQ(turned.code, 0) << turned.err;
  EXPECT_THAT(turned.out, HasSubstr("turned from y up to z up"));
  const Outcome asWritten = ws.run("import " + bcn + " --up z -o as-written.svs");
  ASSERT_EQ(asWritten.code, 0) << asWritten.err;
  EXPECT_THAT(asWritten.out, Not(HasSubstr("turned")));
  for (const char* scene : {"turned.svs", "as-written.svs"}) {
    ASSERT_EQ(ws.run(std::string("deform ") + scene + " --node Torso --frame 0 -o " + scene + ".obj").code, 0);
  }
  // Axis 2 is z, where the turned figure stands. Left as written, it is tallest along axis 1,
  // which is y.
  EXPECT_EQ(tallestAxis(objVertices(ws.file("turned.svs.obj"))), 2);
  EXPECT_EQ(tallestAxis(objVertices(ws.file("as-written.svs.obj"))), 1);
}

struct AnimationChoice {
  const char* choice;
  const char* keyed;  // in the output; none: refused
};

// The file holds 3 animations, so 0 and 4 fall just outside the valid numbers. "Wuson" is refused
// because the beginning of a name is not enough.
const AnimationChoice CHOICES[] = {
    {"", "animation 'Wuson_Run'"},
    {"Wuson_Walk", "animation 'Wuson_Walk'"},
    {"2", "animation 'Wuson_Walk'"},
    {"4", nullptr},
    {"0", nullptr},
    {"Wuson", nullptr},
};

TEST(Import, TheAnimationIsChosenByNameOrNumber) {
  Workspace ws;
  for (const AnimationChoice& c : CHOICES) {
    // For the empty choice the option is left out altogether, which tests the default and not an
    // empty name.
    const std::string choice = *c.choice ? std::string(" --animation ") + q(c.choice) : "";
    const Outcome r = ws.run("import " + q(model("X/Testwuson.X")) + choice + " -o w.svs");
    if (!c.keyed) {
      EXPECT_EQ(r.code, 1) << c.choice;
      EXPECT_THAT(r.err, HasSubstr("it holds no animation named or numbered '" + std::string(c.choice) +
                                   "' (it holds 3 animations, numbered from 1)"));
      continue;
    }
    ASSERT_EQ(r.code, 0) << c.choice << r.err;
    EXPECT_THAT(r.out, HasSubstr(c.keyed)) << c.choice;
    // One of the three animations is keyed, which leaves 2, whichever was chosen.
    EXPECT_THAT(r.out, HasSubstr("2 further animations were not keyed")) << c.choice;
    const Outcome info = ws.run("info w.svs");
    // Wuson_Bind is not keyed by any of the choices, so finding it here shows that the scene also
    // records the animations that were not keyed.
    EXPECT_THAT(info.out, HasSubstr("Wuson_Bind")) << "every animation is listed";
  }
}

TEST(Import, JointsASkinNamesThatTheHierarchyLacksAreReported) {
  Workspace ws;
  const Outcome r = ws.run("import " + q(model("X/anim_test.x")) + " -o a.svs");
  // Joints missing from the hierarchy cost only their weights: the import succeeds and reports
  // them on standard error.
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("the skins name 2 joints that its hierarchy lacks, so their weights were left out: "
                               "'joint3', 'joint4'"));
}

TEST(Import, TheOutputMustBeASceneAndNotTheModelItself) {
  Workspace ws;
  // The copy ends in .svs, so its extension is acceptable for a scene and the refusal must come
  // from its being the model itself.
  std::filesystem::copy_file(model("X/anim_test.x"), ws.file("model.svs"));
  const std::string before = readText(ws.file("model.svs"));
  // The second spelling reaches the same file by another path, so comparing the two arguments as
  // text would not catch it. The last two are refused for not being scene names.
  for (const char* out : {"model.svs", "./model.svs", "scene.obj", "scene"}) {
    const Outcome r = ws.run(std::string("import model.svs -o ") + out);
    // A bad output name exits with 2, unlike the 1 given for an asset that cannot be imported.
    EXPECT_EQ(r.code, 2) << out;
    EXPECT_FALSE(r.err.empty()) << out;
  }
  // Equal contents before and after show that the refusal came before the model was opened for
  // writing.
  EXPECT_EQ(readText(ws.file("model.svs")), before);
  EXPECT_FALSE(ws.has("scene.obj"));
  EXPECT_FALSE(ws.has("scene"));
}

}  // namespace
}  // namespace clitest
