// Exit codes and messages: bad data gives 1 with the file and the problem,
// bad usage 2; every command explains itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "cli/frame_range.h"
#include "cli/program.h"
#include "support/special_files.h"

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

struct BadData {
  const char* name;
  const char* args;
  const char* message;
};

// bad.json is cut off; orphan.json parents a node to a node that is not there;
// folder.svs is a folder and zero.json the device that reads zeros for ever.
const BadData BAD_DATA[] = {
    {"missing description", "info missing.json", "scene description 'missing.json' cannot be opened"},
    {"missing scene file", "deform missing.svs -o x.obj", "scene file 'missing.svs' cannot be opened"},
    {"bad JSON", "convert bad.json x.svs", "scene description 'bad.json' is not valid JSON"},
    {"missing parent", "info orphan.json", "'orphan.json', node 'A': parent 'Nowhere'"},
    {"not a scene file", "info junk.svs", "scene file 'junk.svs' is not"},
    {"unknown node", "deform orphan_free.json --node Ghost -o x.obj", "scene 'orphan_free.json' has no node 'Ghost'"},
    {"folder as scene file", "deform folder.svs -o x.obj", "scene file 'folder.svs' is a folder, not a regular file"},
    {"device as description", "convert zero.json x.svs",
     "scene description 'zero.json' is a character device, not a regular file"},
};

TEST(Usage, BadDataExitsWithOneAndNamesTheFile) {
  for (const BadData& c : BAD_DATA) {
    Workspace ws;
    writeText(ws.file("bad.json"), R"({"skelvane": 1, "nodes": [{"name": )");
    writeText(ws.file("orphan.json"),
              R"({"skelvane": 1, "nodes": [{"name": "A", "parent": "Nowhere", "object": {"type": "dummy"}}]})");
    writeText(ws.file("orphan_free.json"), R"({"skelvane": 1, "nodes": [{"name": "A", "object": {"type": "dummy"}}]})");
    writeText(ws.file("junk.svs"), "not a scene at all");
    ASSERT_TRUE(makeFolder(ws.file("folder.svs")));
    ASSERT_TRUE(makeDevice(ws.file("zero.json")));
    const Outcome r = ws.run(c.args);
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.name << "\n" << r.err;
    EXPECT_FALSE(ws.has("x.obj") || ws.has("x.svs")) << c.name;
  }
}

// Every command that reads a scene, SCENE standing for it.
const char* const SCENE_READERS[] = {
    "info SCENE",
    "deform SCENE -o x.obj",
    "convert SCENE x.svs",
    "bind SCENE --all-skinned --skeleton Root -o x.svs",
    "import-prx SCENE bones.prx --warp W -o x.svs",
    "bench SCENE",
    "render SCENE --warp W -o x.png",
    "export SCENE -o x.glb",
    "weights SCENE --warp W -o x.json",
};

// A pipe with no writer in the scene's place: refused at once, without
// waiting for a writer, whichever command reads it.
TEST(Usage, EveryCommandRefusesAPipeAsItsScene) {
  Workspace ws;
  ASSERT_TRUE(makePipe(ws.file("pipe.svs")));
  ASSERT_TRUE(makePipe(ws.file("pipe.json")));
  for (const std::string command : SCENE_READERS)
    for (const std::string scene : {"pipe.svs", "pipe.json"}) {
      const std::string args = std::string(command).replace(command.find("SCENE"), 5, scene);
      const Outcome r = withinTenSeconds(ws.file(scene), [&] { return ws.run(args); });
      EXPECT_EQ(r.code, 1) << args;
      EXPECT_EQ(r.err, (scene == "pipe.svs" ? "scene file '" : "scene description '") + scene +
                           "' is a named pipe (FIFO), not a regular file\n")
          << args;
    }
  EXPECT_EQ(ws.entries().size(), 2u);
}

const char* const USAGE_ERRORS[] = {
    "",
    "frobnicate",
    "info",
    "info a.json --colour",
    "deform a.json",
    "deform a.json -o x.txt",
    "deform a.json --frame 1 --frames 1-3 -o x.obj",
    "deform a.json --frames 5-2 -o x.obj",
    "deform a.json --frames 1..3 -o x.obj",
    "deform a.json --frame ten -o x.obj",
    "deform a.json --time -2147483648 -o x.obj",
    "convert a.json",
    "bind a.json --warp W --mesh M -o x.json",
    "bind a.json --warp W --bones B -o x.json",
    "import a.obj",
    "demo extra",
};

TEST(Usage, UsageErrorsExitWithTwo) {
  Workspace ws;
  for (const char* args : USAGE_ERRORS) {
    const Outcome r = ws.run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_THAT(r.err, HasSubstr("Run with --help for more information.")) << args;
  }
  EXPECT_THAT(ws.entries(), IsEmpty());
}

// A range refused says what a range must be, its limits included.
TEST(Usage, ARefusedRangeNamesTheLimits) {
  Workspace ws;
  for (const char* args : {"deform a.json --frames 0-100000000 -o x.obj", "bench a.json --frames 3-1"}) {
    const Outcome r = ws.run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_THAT(r.err, HasSubstr("is no range A-B with A <= B, both from -" + std::to_string(cli::MAX_FRAME) + " to " +
                                 std::to_string(cli::MAX_FRAME)))
        << args;
  }
}

TEST(Usage, EveryCommandExplainsItself) {
  Workspace ws;
  const Outcome top = ws.run("--help");
  ASSERT_EQ(top.code, 0);
  for (const char* command : {"demo", "deform", "info", "convert", "plugins", "bind", "import"}) {
    EXPECT_THAT(top.out, HasSubstr(std::string("  ") + command + " ")) << command;
    const Outcome r = ws.run(std::string(command) + " --help");
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_THAT(r.out, HasSubstr("Usage:")) << command;
  }
  EXPECT_THAT(ws.run("deform --help").out, HasSubstr("bent_0010.obj"));
  EXPECT_THAT(ws.run("bind --help").out, HasSubstr("--yes"));
}

// The version is the one the top CMakeLists.txt gives its project.
TEST(Usage, VersionIsTheProjectsVersion) {
  const std::string cmake = readText(DATA + "/../../CMakeLists.txt");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(Skelvane VERSION ([0-9.]+))")));
  Workspace ws;
  const Outcome r = ws.run("--version");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "skelvane " + m[1].str() + "\n");
  EXPECT_THAT(r.err, IsEmpty());
  EXPECT_THAT(ws.run("--help").out, HasSubstr("--version"));
}

TEST(Usage, PluginsListsTheSkeletonModuleAndItsClasses) {
  Workspace ws;
  const Outcome r = ws.run("plugins");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("skelvane.dlm\n"));
  EXPECT_THAT(r.out, HasSubstr("class \"Skelvane\"  class id (0x25055820, 0x25055821)  super class 0x830"));
  EXPECT_THAT(r.out, HasSubstr("class \"SkelvaneMod\"  class id (0x36596560, 0x36596561)  super class 0x820"));
}

}  // namespace
}  // namespace clitest
