// `skelvane bind`: the skeleton object's rules for bones and the bound node,
// answered from the command line, and the binding it adds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "cli/file_skin.h"
#include "cli/program.h"

namespace clitest {
namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

// cli_rig.json: the mesh Body (4 vertices), the chain Root > Link > Tip of
// bone objects with the box Prop below Tip and the dummy Marker below Prop,
// the dummy Helper, and the skeleton object Rig whose only bone is Link, with
// an influence record for 3 vertices (vertex 1 excluded) and no bound node.
const std::string RIG = data("cli_rig.json");

json nodeOf(const json& info, const std::string& name) {
  for (const json& n : info.at("nodes"))
    if (n.at("name") == name) return n;
  ADD_FAILURE() << "no node " << name;
  return {};
}

json infoJson(const Workspace& ws, const std::string& scene) {
  const Outcome r = ws.run("info --json " + q(scene));
  EXPECT_EQ(r.code, 0) << r.err;
  return json::parse(r.out, nullptr, false);
}

TEST(Bind, ANewSkeletonTakesTheLinkedBonesAndGeometryBelowTheRootInDepthFirstOrder) {
  Workspace ws;
  const Outcome r = ws.run("bind " + q(RIG) + " --warp Skin --mesh Body --skeleton Root -o bound.svs");
  ASSERT_EQ(r.code, 0) << r.err;
  const json info = infoJson(ws, "bound.svs");
  const json skin = nodeOf(info, "Skin").at("object");
  // Root is linked to the scene root and Marker is a dummy: neither can be a bone.
  EXPECT_EQ(skin.at("bones"), json({"Link", "Tip", "Prop"}));
  EXPECT_EQ(skin.at("boneKinds"), json({"linked bone", "linked bone", "geometry"}));
  EXPECT_EQ(skin.at("boundNode"), "Body");
  for (const json& e : skin.at("influence")) EXPECT_EQ(e.at("vertexCount"), 4) << e.dump();
  EXPECT_EQ(nodeOf(info, "Body").at("warps"), json({"Skin"}));
}

TEST(Bind, BindingAgainToTheSameSkeletonAddsNoSecondBinding) {
  Workspace ws;
  ASSERT_EQ(ws.run("bind " + q(RIG) + " --warp Skin --mesh Body --bones Tip -o once.json").code, 0);
  const Outcome again = ws.run("bind once.json --warp Skin --mesh Body --bones Link Tip -o twice.json");
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_THAT(again.out, HasSubstr("which was bound already"));
  const json info = infoJson(ws, "twice.json");
  EXPECT_EQ(nodeOf(info, "Body").at("warps"), json({"Skin"}));
  EXPECT_EQ(nodeOf(info, "Skin").at("object").at("bones"), json({"Link", "Tip"}));
}

TEST(Bind, AnExistingSkeletonKeepsTheRecordOfABoneThatStays) {
  Workspace ws;
  // Rig's record of Link covers 3 vertices and Body has 4: the object asks
  // (message 70) whether to reset the list, and --yes answers Yes.
  const Outcome r = ws.run("bind " + q(RIG) + " --warp Rig --mesh Body --bones Tip Link -o yes.json --yes");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("Number of vertices has changed: Vertices list for one or more bones"));
  const json rig = nodeOf(infoJson(ws, "yes.json"), "Rig").at("object");
  EXPECT_EQ(rig.at("bones"), json({"Tip", "Link"}));
  ASSERT_EQ(rig.at("influence").size(), 2u);
  const json& link = rig.at("influence")[1];
  EXPECT_EQ(link.at("bone"), "Link");
  EXPECT_EQ(link.at("vertexCount"), 4);
  EXPECT_EQ(link.at("excluded"), json({1}));
}

struct Rule {
  const char* name;
  const char* args;
  const char* message;  // on standard error
};

// Each is refused with exit code 1 and leaves no output.
const Rule REFUSED[] = {
    {"duplicate bone names (105)", "--warp Rig --mesh Body --bones Tip Link Tip",
     "Duplicate bone names: Bone: Tip\n\r\n\rBone names should be unique"},
    {"vertex counts differ, answered No (70)", "--warp Rig --mesh Body --bones Link",
     "Number of vertices has changed: Vertices list for one or more bones\n\rhas vertices count different from <Body>"},
    {"bound node not deformable", "--warp Skin --mesh Helper --bones Link",
     "'Helper' holds a Dummy object, not a deformable object (a mesh or a geometric primitive), so it cannot be the "
     "bound node"},
    {"a bone that cannot be one", "--warp Skin --mesh Body --bones Link Helper",
     "'Helper' cannot be a bone: it holds a Dummy object, neither a geometric object nor a bone object linked to a "
     "bone object"},
    {"the mesh as its own bone", "--warp Skin --mesh Body --bones Link Body",
     "'Body' is a mesh being bound; it cannot be a bone of its own skeleton object"},
    {"two meshes for one skeleton object", "--warp Rig --mesh Body --mesh Prop --bones Link",
     "the skeleton object 'Rig' can hold one bound node, not 2"},
    {"warp node without a skeleton object", "--warp Link --mesh Body --bones Tip",
     "the node 'Link' holds no skeleton object"},
    {"unknown mesh", "--warp Skin --mesh Leg --bones Tip", "there is no node 'Leg'"},
    {"unknown bone", "--warp Skin --mesh Body --bones Tip Finger", "there is no node 'Finger'"},
    {"no bone below the root", "--warp Skin --mesh Body --skeleton Marker",
     "no node at or below 'Marker' can serve as a bone"},
};

TEST(Bind, RefusalsFailWithTheirMessageAndWriteNothing) {
  for (const Rule& c : REFUSED) {
    Workspace ws;
    const Outcome r = ws.run("bind " + q(RIG) + " " + c.args + " -o out.json");
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.name << "\n" << r.err;
    EXPECT_FALSE(ws.has("out.json")) << c.name;
  }
}

TEST(Bind, TheBoneListAndTheSkeletonRootExcludeEachOther) {
  Workspace ws;
  for (const std::string bones : {"--bones Link --skeleton Root", ""}) {
    const Outcome r = ws.run("bind " + q(RIG) + " --warp Skin --mesh Body " + bones + " -o out.json");
    EXPECT_EQ(r.code, 2) << bones;
    EXPECT_THAT(r.err, HasSubstr("--bones,--skeleton")) << bones;
  }
  EXPECT_FALSE(ws.has("out.json"));
}

TEST(Bind, AnUnansweredQuestionIsNo) {
  Workspace ws;
  const Outcome no = ws.run("bind " + q(RIG) + " --warp Rig --mesh Body --bones Link -o out.json");
  EXPECT_EQ(no.code, 1);
  EXPECT_THAT(no.err, HasSubstr("did not take 'Body' as its bound node; nothing was written"));
  const Outcome yes = ws.run("bind " + q(RIG) + " --warp Rig --mesh Body --bones Link -o out.json --yes");
  EXPECT_EQ(yes.code, 0) << yes.err;
  EXPECT_THAT(yes.err, Not(HasSubstr("nothing was written")));
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("out.json"));
}

}  // namespace
}  // namespace clitest

namespace clitest {
namespace {

TEST(Bind, EveryMeshOfACharacterGetsItsSkeletonObjectAndItsSkinsExclusions) {
  Workspace ws;
  ASSERT_EQ(ws.run("import " + q(model("X/BCN_Epileptic.X")) + " -o bcn.svs").code, 0);
  const Outcome r = ws.run("bind bcn.svs --all-skinned --skeleton B_Root_Pelvis_L -o bound.svs");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("3 skeleton objects, one per mesh"));
  EXPECT_THAT(r.out, HasSubstr("bone B_UpperArm_Left_zone (geometry)"));
  const json info = infoJson(ws, "bound.svs");
  for (const char* mesh : {"Torso", "Head", "Legs"}) {
    const std::string warp = std::string(mesh) + "_skeleton";
    EXPECT_EQ(nodeOf(info, mesh).at("warps"), json({warp}));
    const json skin = nodeOf(info, warp).at("object");
    EXPECT_EQ(skin.at("boundNode"), mesh);
    // Only the joints that mesh's skin names, each leaving alone the vertices
    // the skin does not give it.
    for (const json& kind : skin.at("boneKinds")) EXPECT_EQ(kind, "geometry") << mesh;
    for (const json& e : skin.at("influence")) EXPECT_GT(e.at("excluded").size(), 0u) << mesh << e.at("bone");
  }
  // The Head's bones are zones of the joints its skin in the file names.
  const FileSkinReference file(model("X/BCN_Epileptic.X"), 'y');
  ASSERT_TRUE(file);
  std::set<std::string> headJoints;
  const aiMesh& head = *file.scene().mMeshes[1];
  ASSERT_STREQ(head.mName.C_Str(), "Head");
  for (unsigned b = 0; b < head.mNumBones; ++b) headJoints.insert(std::string(head.mBones[b]->mName.C_Str()) + "_zone");
  const json headBones = nodeOf(info, "Head_skeleton").at("object").at("bones");
  EXPECT_GT(headBones.size(), 10u);
  for (const json& b : headBones) EXPECT_EQ(headJoints.count(b.get<std::string>()), 1u) << b;
}

TEST(Bind, TheSkeletonNeverTakesTheMeshBeingBound) {
  Workspace ws;
  // Prop, the box below Tip, is bound: it is no bone of its own skeleton.
  const Outcome r = ws.run("bind " + q(RIG) + " --warp Skin --mesh Prop --skeleton Root -o bound.json");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(nodeOf(infoJson(ws, "bound.json"), "Skin").at("object").at("bones"), json({"Link", "Tip"}));
}

TEST(Bind, AMeshBoundToASecondSkeletonObjectIsWarnedOf) {
  Workspace ws;
  ASSERT_EQ(ws.run("bind " + q(RIG) + " --warp First --mesh Body --bones Link -o one.json").code, 0);
  const Outcome r = ws.run("bind one.json --warp Second --mesh Body --bones Tip -o two.json");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("warning: 'Body' is bound to the skeleton object 'First' as well; both deformations "
                               "apply, one after the other"));
  EXPECT_EQ(nodeOf(infoJson(ws, "two.json"), "Body").at("warps"), json({"First", "Second"}));
}

}  // namespace
}  // namespace clitest
