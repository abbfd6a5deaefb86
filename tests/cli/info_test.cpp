// `skelvane info`, as text and as JSON.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/program.h"

namespace clitest {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// Runs info on the two sample scenes and checks its report, first as text and then as parsed JSON.
// The text tests look for fragments of the output, while the JSON test compares whole objects, so
// an added or dropped member there makes it fail.
TEST(Info, TextListsNodesObjectsBindingsAndTheSkeleton) {
  Workspace ws;
  const Outcome r = ws.run("info " + q(data("cli_swing.json")));
  ASSERT_EQ(r.code, 0) << r.err;
  // Each fragment is searched for on its own, so their order in the report isn't checked. The line
  // breaks inside them pin where a line ends: "5 nodes" must close its line.
  for (const char* line :
       {"cli_swing.json': 5 nodes\n", "Body: mesh, 3 vertices, 1 faces; bound to Skeleton\n",
        "Tip: bone; child of Base\n", "Skeleton: skeleton object\n",
        "  parameters: off no, master frame 0, minimum width 0.001, falloff flag no, falloff 100 %, strength flag no, "
        "strength 1\n",
        "  bones: 1\n    1. Tip (linked bone)\n", "  bound node: Body\n", "  influence table: 0 entries\n"})
    EXPECT_THAT(r.out, HasSubstr(line));
}

TEST(Info, TextShowsTheInfluenceTable) {
  Workspace ws;
  const Outcome r = ws.run("info " + q(data("cli_rig.json")));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Prop: box 1 x 1 x 1; child of Tip\n"));
  EXPECT_THAT(r.out, HasSubstr("  bound node: (none)\n"));
  EXPECT_THAT(r.out, HasSubstr("    1. Link: falloff 1, strength 1, selected 0, 3 vertices, 1 excluded\n"));
}

TEST(Info, JsonGivesTheSkeletonInDescriptionFormWithBoneKinds) {
  Workspace ws;
  const Outcome r = ws.run("info --json " + q(data("cli_rig.json")));
  ASSERT_EQ(r.code, 0) << r.err;
  const json info = json::parse(r.out);
  const json& nodes = info.at("nodes");
  ASSERT_EQ(nodes.size(), 8u);
  // Equality with the whole object means the mesh is reported by its counts alone, without vertex
  // or face lists.
  EXPECT_EQ(nodes[0].at("object"), json({{"type", "mesh"}, {"vertexCount", 4}, {"faceCount", 2}}));
  EXPECT_FALSE(nodes[3].contains("transform"));
  const json& rig = nodes[7].at("object");
  EXPECT_EQ(rig.at("type"), "skelvane");
  EXPECT_EQ(rig.at("bones"), json({"Link"}));
  EXPECT_EQ(rig.at("boneKinds"), json({"linked bone"}));
  EXPECT_EQ(rig.at("boundNode"), "");
  EXPECT_EQ(rig.at("influence"),
            json::parse(R"([{"bone": "Link", "falloff": 1.0, "strength": 1.0, "selected": 0, "vertexCount": 3,
                             "excluded": [1]}])"));
  // Read back as float because 0.001f and the double 0.001 differ, and comparing them directly
  // would fail.
  EXPECT_EQ(rig.at("params").at("minWidth").get<float>(), 0.001f);
}

}  // namespace
}  // namespace clitest
