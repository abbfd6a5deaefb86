// `skelvane info`, as text and as JSON.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/program.h"

namespace clitest {
namespace {

using nlohmann::json;
using testing::HasSubstr;

TEST(Info, TextListsNodesObjectsBindingsAndTheSkeleton) {
  Workspace ws;
  const Outcome r = ws.run("info " + q(data("cli_swing.json")));
  ASSERT_EQ(r.code, 0) << r.err;
  // Most fragments end in a line break, so extra text at the end of such a line fails the test.
  // The bone entry spans two lines and so also checks that the list follows its count.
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
  // The text gives only the number of excluded vertices; the JSON test below reads the same scene
  // and finds the list itself, [1].
  EXPECT_THAT(r.out, HasSubstr("    1. Link: falloff 1, strength 1, selected 0, 3 vertices, 1 excluded\n"));
}

TEST(Info, JsonGivesTheSkeletonInDescriptionFormWithBoneKinds) {
  Workspace ws;
  const Outcome r = ws.run("info --json " + q(data("cli_rig.json")));
  ASSERT_EQ(r.code, 0) << r.err;
  const json info = json::parse(r.out);
  const json& nodes = info.at("nodes");
  // The size is asserted before the fixed positions below are used, because indexing a constant
  // JSON array past its end is undefined.
  ASSERT_EQ(nodes.size(), 8u);
  EXPECT_EQ(nodes[0].at("object"), json({{"type", "mesh"}, {"vertexCount", 4}, {"faceCount", 2}}));
  // The transform key can be absent from a node, so readers of this output must test for it first.
  EXPECT_FALSE(nodes[3].contains("transform"));
  const json& rig = nodes[7].at("object");
  EXPECT_EQ(rig.at("type"), "skelvane");
  EXPECT_EQ(rig.at("bones"), json({"Link"}));
  EXPECT_EQ(rig.at("boneKinds"), json({"linked bone"}));
  EXPECT_EQ(rig.at("boundNode"), "");
  // The whole table is compared, so a missing or additional field in an entry fails as well as a
  // wrong value.
  EXPECT_EQ(rig.at("influence"),
            json::parse(R"([{"bone": "Link", "falloff": 1.0, "strength": 1.0, "selected": 0, "vertexCount": 3,
                             "excluded": [1]}])"));
  // The value is narrowed to float before the comparison, because 0.001 as a double and 0.001f are
  // not equal.
  EXPECT_EQ(rig.at("params").at("minWidth").get<float>(), 0.001f);
}

// An imported scene: a skinned mesh with normals and texture coordinates, a
// plain mesh, keys at a fraction of a frame, and the record of a file with a
// keyed and an unnamed animation.
const char* const IMPORTED = R"({"skelvane": 1,
  "import": {"file": "walk.fbx", "upAxis": "y", "keyedAnimation": 0, "frameOffset": 1, "bindFrame": 0,
             "animations": [{"name": "Walk", "firstFrame": 0, "lastFrame": 30.5},
                            {"firstFrame": 2, "lastFrame": 12.25}]},
  "nodes": [
    {"name": "Body", "transform": {"keys": [{"frame": 1.25, "position": [0, 0, 0]}, {"frame": 30, "position": [1, 0, 0]}]},
     "object": {"type": "mesh", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "faces": [[0, 1, 2]],
                "normals": [[0, 0, 1], [0, 0, 1], [0, 0, 1]], "uvs": [[0, 0], [1, 0], [0, 1]], "skin": ["Hip", "Knee"]}},
    {"name": "Plain", "object": {"type": "mesh", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "faces": [[0, 1, 2]]}}
  ]})";

// Through the scene file, so that what info shows is what a saved scene keeps.
std::string importedSceneFile(const Workspace& ws) {
  // Writes the description and converts it to a scene file, returning the name for the info
  // command. A failed conversion is only recorded here, so the info run that follows fails too.
  writeText(ws.file("imported.json"), IMPORTED);
  const Outcome r = ws.run("convert imported.json imported.svs");
  EXPECT_EQ(r.code, 0) << r.err;
  return "imported.svs";
}

TEST(Info, TextShowsTheImportRecordTheKeysAndEachMeshsAttributes) {
  Workspace ws;
  const Outcome r = ws.run("info " + importedSceneFile(ws));
  ASSERT_EQ(r.code, 0) << r.err;
  // One string covers the whole head of the output, which fixes the order of the lines and lets
  // nothing come between them. The keyed span is the animation's own range moved by the offset: 0
  // + 1 = 1 and 30.5 + 1 = 31.5. The last line comes from the nodes' keys instead, and its whole
  // frames start at 1 because 1.25 is rounded down.
  EXPECT_THAT(r.out, HasSubstr("scene 'imported.svs': 2 nodes\n"
                               "imported from 'walk.fbx', up axis y\n"
                               "  animations: 2\n"
                               "    1. Walk: frames 0 to 30.5\n"
                               "    2. (unnamed): frames 2 to 12.25\n"
                               "  keyed: 1. Walk, at frames 1 to 31.5 of the scene (frame offset 1)\n"
                               "  bind pose: frame 0\n"
                               "keys from frame 1.25 to 30 (whole frames 1 to 30)\n"));
  EXPECT_THAT(r.out, HasSubstr("Body: mesh, 3 vertices, 1 faces\n"
                               "  attributes: normals, texture coordinates\n"
                               "  skinned to 2 joints\n"
                               "Plain: mesh, 3 vertices, 1 faces\n"));
  // Ending on this line proves that a mesh without normals, texture coordinates or skin gets no
  // attribute lines, which the match above could not show.
  EXPECT_THAT(r.out, testing::EndsWith("Plain: mesh, 3 vertices, 1 faces\n"));
}

TEST(Info, AnUnimportedSceneHasNoRecordAndWholeKeysNeedNoSecondRange) {
  Workspace ws;
  const Outcome r = ws.run("info " + q(data("cli_swing.json")));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, testing::Not(HasSubstr("imported from")));
  // The line break right after 20 rules out a bracketed range of whole frames, and the text on
  // either side shows that no import record stands between the count and the keys.
  EXPECT_THAT(r.out, HasSubstr("': 5 nodes\nkeys from frame 0 to 20\nBody: "));
}

TEST(Info, JsonGivesTheRecordWithTheKeyedSpanTheKeysAndTheAttributes) {
  Workspace ws;
  const Outcome r = ws.run("info --json " + importedSceneFile(ws));
  ASSERT_EQ(r.code, 0) << r.err;
  const json info = json::parse(r.out);
  const json record = info.at("import");
  EXPECT_EQ(record.at("file"), "walk.fbx");
  EXPECT_EQ(record.at("upAxis"), "y");
  // The unnamed animation has an empty name in the JSON, where the text form prints "(unnamed)".
  // Its position in the list is kept, as keyedAnimation counts from 0 into it.
  EXPECT_EQ(record.at("animations"), json::parse(R"([{"name": "Walk", "firstFrame": 0, "lastFrame": 30.5},
                                                     {"name": "", "firstFrame": 2, "lastFrame": 12.25}])"));
  EXPECT_EQ(record.at("keyedAnimation"), 0);
  EXPECT_EQ(record.at("bindFrame"), 0);
  // This span is not in the input; it is worked out from firstFrame, lastFrame and frameOffset, so
  // a reader need not add them up.
  EXPECT_EQ(record.at("keyedInScene"), json::parse(R"({"firstFrame": 1, "lastFrame": 31.5})"));
  // The exact key times and the whole-frame range stand side by side: 1.25 to 30 becomes [1, 30].
  EXPECT_EQ(info.at("keys"), json::parse(R"({"firstFrame": 1.25, "lastFrame": 30, "frameRange": [1, 30]})"));
  const json& nodes = info.at("nodes");
  // The JSON names the joints, while the text form only counts them.
  EXPECT_EQ(nodes[0].at("object"), json::parse(R"({"type": "mesh", "vertexCount": 3, "faceCount": 1,
      "attributes": ["normals", "texture coordinates"], "skin": ["Hip", "Knee"]})"));
  // Comparing the whole object shows that the attributes and skin keys are left out for a plain
  // mesh, not given as empty lists.
  EXPECT_EQ(nodes[1].at("object"), json({{"type", "mesh"}, {"vertexCount", 3}, {"faceCount", 1}}));
}

}  // namespace
}  // namespace clitest
