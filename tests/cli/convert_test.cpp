// `skelvane convert` between JSON descriptions and scene files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/mesh_files.h"
#include "cli/program.h"

namespace clitest {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// Drives the convert command from a description to a scene file and back, each test in its own
// Workspace whose folder carries the files from one run to the next. One test compares the
// descriptions on either side of a scene file, one picks out names, keys and bindings after the
// trip, and one has deform read both forms. Exit codes are asserted before the files are read.
TEST(Convert, JsonToSceneFileAndBackGivesTheSameDescription) {
  Workspace ws;
  for (const char* source : {"cli_swing.json", "cli_rig.json"}) {
    // Rewriting the source as JSON first puts it in the program's own layout, so the text
    // comparison below sets two written files side by side.
    ASSERT_EQ(ws.run("convert " + q(data(source)) + " first.json").code, 0) << source;
    const Outcome toFile = ws.run("convert first.json scene.svs");
    ASSERT_EQ(toFile.code, 0) << toFile.err;
    EXPECT_THAT(toFile.out, HasSubstr("wrote scene.svs"));
    ASSERT_EQ(ws.run("convert scene.svs second.json").code, 0) << source;
    const std::string first = readText(ws.file("first.json")), second = readText(ws.file("second.json"));
    EXPECT_EQ(json::parse(first), json::parse(second)) << source;
    // Stricter than the parsed comparison, which ignores spacing and the order of object keys.
    EXPECT_EQ(first, second) << source;
  }
}

TEST(Convert, TheDescriptionKeepsWhatTheSourceSays) {
  Workspace ws;
  ASSERT_EQ(ws.run("convert " + q(data("cli_swing.json")) + " scene.svs").code, 0);
  ASSERT_EQ(ws.run("convert scene.svs back.json").code, 0);
  const json d = json::parse(readText(ws.file("back.json")));
  std::vector<std::string> names;
  for (const json& n : d.at("nodes")) names.push_back(n.at("name"));
  EXPECT_EQ(names, (std::vector<std::string>{"Body", "Body 2", "Base", "Tip", "Skeleton"}));
  const json& tip = d.at("nodes")[3];
  EXPECT_EQ(tip.at("parent"), "Base");
  ASSERT_EQ(tip.at("transform").at("keys").size(), 2u);
  EXPECT_EQ(tip.at("transform").at("keys")[1].at("frame"), 20);
  const json& skeleton = d.at("nodes")[4].at("object");
  EXPECT_EQ(skeleton.at("bones"), json({"Tip"}));
  EXPECT_EQ(skeleton.at("boundNode"), "Body");
  EXPECT_EQ(d.at("nodes")[1].at("warps"), json({"Skeleton"}));
}

TEST(Convert, TheSceneFileDeformsAsTheDescriptionDoes) {
  Workspace ws;
  ASSERT_EQ(ws.run("convert " + q(data("cli_swing.json")) + " scene.svs").code, 0);
  // Frame 15 falls between the key frames 10 and 20, so interpolated motion is compared too.
  ASSERT_EQ(ws.run("deform scene.svs --node Body --frame 15 -o from_file.obj").code, 0);
  ASSERT_EQ(ws.run("deform " + q(data("cli_swing.json")) + " --node Body --frame 15 -o from_json.obj").code, 0);
  EXPECT_EQ(readText(ws.file("from_file.obj")), readText(ws.file("from_json.obj")));
  EXPECT_EQ(objVertices(ws.file("from_file.obj")).size(), 3u);
}

}  // namespace
}  // namespace clitest
