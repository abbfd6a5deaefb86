// Exit codes and messages: bad data gives 1 with the file and the problem,
// bad usage 2; every command explains itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "cli/frame_range.h"
#include "cli/program.h"
#include "model/svwarp.h"
#include "sceneio/file_surgery.h"
#include "support/special_files.h"

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// One run that must fail with exit code 1: name only labels a failure, args is the command line
// after the program's name, and message is a part of what the run must print to its error stream.
struct BadData {
  const char* name;
  const char* args;
  const char* message;
};

// cli_rig.json as a scene file whose first influence entry, Link's, has a
// falloff that is no number.
sceneio::Bytes nanFalloffScene(const Workspace& ws) {
  // Starts from a file the program wrote itself, so that the falloff is the one thing wrong with
  // it.
  EXPECT_EQ(ws.run("convert " + q(data("cli_rig.json")) + " rig.svs").code, 0);
  const std::string text = readText(ws.file("rig.svs"));
  sceneio::Bytes bytes(text.begin(), text.end());
  // Only the bytes are wanted; the caller chooses the name they are written under.
  std::filesystem::remove(ws.file("rig.svs"));
  // The first entry's bone name begins 4 bytes into the payload and takes BONE_NAME_SIZE bytes;
  // the falloff is the float right after it. A change to the layout of that chunk has to be
  // followed here.
  sceneio::patch(bytes, sceneio::findChunk(bytes, skelvane::CHUNK_INFLUENCE).payload + 4 + skelvane::BONE_NAME_SIZE,
                 std::numeric_limits<float>::quiet_NaN());
  // Has to come after the patch. The cases expect a complaint about the falloff itself, so the
  // changed bytes must be sealed again for the reader to get that far.
  sceneio::reseal(bytes);
  return bytes;
}

// Every command that reads a scene refuses it in the same sentence.
const char* const NAN_FALLOFF =
    "scene file 'nan.svs' is damaged: node 8 ('Rig'): the falloff of bone 'Link' is nan, not a finite number within "
    "\u00B11e30\n";

// bad.json is cut off; orphan.json parents a node to a node that is not there;
// big.json holds a coordinate beyond 1e30; folder.svs is a folder and
// zero.json the device that reads zeros for ever.
const BadData BAD_DATA[] = {
    {"missing description", "info missing.json", "scene description 'missing.json' cannot be opened"},
    {"missing scene file", "deform missing.svs -o x.obj", "scene file 'missing.svs' cannot be opened"},
    {"bad JSON", "convert bad.json x.svs", "scene description 'bad.json' is not valid JSON"},
    {"missing parent", "info orphan.json", "'orphan.json', node 'A': parent 'Nowhere'"},
    {"not a scene file", "info junk.svs", "scene file 'junk.svs' is not"},
    {"unknown node", "deform orphan_free.json --node Ghost -o x.obj", "scene 'orphan_free.json' has no node 'Ghost'"},
    {"a falloff not a number, shown", "info nan.svs", NAN_FALLOFF},
    {"a falloff not a number, deformed", "deform nan.svs --frame 0 -o x.obj", NAN_FALLOFF},
    {"a falloff not a number, converted", "convert nan.svs x.svs", NAN_FALLOFF},
    {"a number too big", "convert big.json x.svs",
     "scene description 'big.json', node 'A': 'object.length' is 1e+31, not a finite number within \u00B11e30\n"},
    // Outputs that are folders (taken.*), whichever command writes them.
    {"deform into a folder", "deform swing.json --node Body --frame 1 -o taken.obj",
     "Cannot write \"taken.obj\": 'taken.obj' is a folder; no file was made."},
    {"convert into a folder", "convert swing.json taken.svs",
     "scene file 'taken.svs' was not saved: 'taken.svs' is a folder; no file was made\n"},
    {"describe into a folder", "convert swing.json taken.json",
     "scene description 'taken.json' cannot be written: 'taken.json' is a folder; no file was made\n"},
    {"bind into a folder", "bind swing.json --mesh 'Body 2' --bones Tip -o taken.json", "'taken.json' is a folder"},
    {"render into a folder", "render swing.json --warp Skeleton -o taken.png",
     "picture 'taken.png' cannot be written: 'taken.png' is a folder; no file was made\n"},
    {"export into a folder", "export swing.json -o taken.glb",
     "Cannot write \"taken.glb\": 'taken.glb' is a folder; no file was made.\n"},
    {"weights into a folder", "weights swing.json --warp Skeleton -o taken.csv",
     "Cannot write \"taken.csv\": 'taken.csv' is a folder; no file was made.\n"},
    {"folder as scene file", "deform folder.svs -o x.obj", "scene file 'folder.svs' is a folder, not a regular file"},
    {"device as description", "convert zero.json x.svs",
     "scene description 'zero.json' is a character device, not a regular file"},
};

// Every case gets a fresh folder with all the input files, whether it uses them or not, so no case
// can see what another one left. A new case that needs a new input adds it here.
TEST(Usage, BadDataExitsWithOneAndNamesTheFile) {
  for (const BadData& c : BAD_DATA) {
    Workspace ws;
    writeText(ws.file("bad.json"), R"({"skelvane": 1, "nodes": [{"name": )");
    writeText(ws.file("orphan.json"),
              R"({"skelvane": 1, "nodes": [{"name": "A", "parent": "Nowhere", "object": {"type": "dummy"}}]})");
    // A valid scene, so that the unknown node named on the command line is the only thing to
    // refuse.
    writeText(ws.file("orphan_free.json"), R"({"skelvane": 1, "nodes": [{"name": "A", "object": {"type": "dummy"}}]})");
    writeText(ws.file("junk.svs"), "not a scene at all");
    writeText(ws.file("big.json"),
              R"({"skelvane": 1, "nodes": [{"name": "A", "object": {"type": "box", "length": 1e31}}]})");
    writeBytes(ws.file("nan.svs"), nanFalloffScene(ws));
    writeText(ws.file("swing.json"), readText(data("cli_swing.json")));
    // These stand where the outputs should go. They are made empty, and the loop at the end relies
    // on that.
    for (const char* folder : {"taken.obj", "taken.svs", "taken.json", "taken.png", "taken.glb", "taken.csv"})
      std::filesystem::create_directory(ws.file(folder));
    ASSERT_TRUE(makeFolder(ws.file("folder.svs")));
    ASSERT_TRUE(makeDevice(ws.file("zero.json")));
    const Outcome r = ws.run(c.args);
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.name << "\n" << r.err;
    // The two names the cases use for outputs that are not folders; a refused run must not leave
    // even a partial file there.
    EXPECT_FALSE(ws.has("x.obj") || ws.has("x.svs")) << c.name;
    // A file moved or staged into a folder that stands in an output's place would show here.
    // folder.svs is checked along with the taken ones.
    for (const auto& e : std::filesystem::directory_iterator(ws.path()))
      if (e.is_directory()) EXPECT_TRUE(std::filesystem::is_empty(e.path())) << c.name;
  }
}

// A name from a file or the command line is quoted cut to 80 characters, its
// control characters and bytes that are no UTF-8 escaped: the message is one
// short line whatever the name holds.
TEST(Usage, QuotedNamesAreCutAndEscaped) {
  Workspace ws;
  // A name of 1,048,576 characters, of which the message may show the first 80 and an ellipsis.
  // The whole error text is compared, so nothing else of the name can slip in.
  const std::string huge(1 << 20, 'N');
  writeText(ws.file("huge.json"), R"({"skelvane": 1, "nodes": [{"name": ")" + huge + R"(", "colour": "red"}]})");
  const Outcome big = ws.run("info huge.json");
  EXPECT_EQ(big.code, 1);
  EXPECT_EQ(big.err,
            "scene description 'huge.json', node '" + huge.substr(0, 80) + "\u2026': unknown field 'colour'\n");

  writeText(ws.file("one.json"), R"({"skelvane": 1, "nodes": [{"name": "A", "object": {"type": "dummy"}}]})");
  // The name mixes a byte that is no UTF-8, a terminal escape and a newline. The first two must
  // each come out as four visible characters, such as \x1b, and the newline as two.
  const Outcome odd = ws.run("deform one.json --node " + q("bad\xff\x1b[31m\nname") + " -o x.obj");
  EXPECT_EQ(odd.code, 1);
  EXPECT_EQ(odd.err, "scene 'one.json' has no node 'bad\\xff\\x1b[31m\\nname'\n");
  EXPECT_FALSE(ws.has("x.obj"));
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
  // Opening a pipe to read normally blocks until something opens it to write, and nothing here
  // ever does. A reader that opened its scene before looking at the kind of file would hang.
  Workspace ws;
  ASSERT_TRUE(makePipe(ws.file("pipe.svs")));
  ASSERT_TRUE(makePipe(ws.file("pipe.json")));
  for (const std::string command : SCENE_READERS)
    for (const std::string scene : {"pipe.svs", "pipe.json"}) {
      // Works on a copy, since replace() changes its string and the command is needed again for
      // the second pipe. "info SCENE" has the word at 5, and its five letters give way to the
      // name: "info pipe.svs".
      const std::string args = std::string(command).replace(command.find("SCENE"), 5, scene);
      const Outcome r = withinTenSeconds(ws.file(scene), [&] { return ws.run(args); });
      EXPECT_EQ(r.code, 1) << args;
      // The extension decides what the message calls the file, even though nothing was read from
      // it. The whole text is compared, so a second complaint would fail too.
      EXPECT_EQ(r.err, (scene == "pipe.svs" ? "scene file '" : "scene description '") + scene +
                           "' is a named pipe (FIFO), not a regular file\n")
          << args;
    }
  // Just the two pipes: no command left an output, whatever its format.
  EXPECT_EQ(ws.entries().size(), 2u);
}

// The files named here do not exist in the test's folder. Exit code 2, where a missing scene would
// give 1, shows that the command line is judged before any file is opened; a new entry must be
// wrong in its arguments alone.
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
  // Checked once after all the runs, which share one folder.
  EXPECT_THAT(ws.entries(), IsEmpty());
}

// A range refused says what a range must be, its limits included.
TEST(Usage, ARefusedRangeNamesTheLimits) {
  Workspace ws;
  // The first range goes past the upper limit and the second runs backwards; both must get the
  // same sentence, from two different commands. The limits are taken from MAX_FRAME, so the test
  // follows a change of the constant as long as it stays below 100000000.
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
    // The two spaces before and the one after tie the match to a command's entry in the list, not
    // to a word in running text. The space after also keeps "import" from being satisfied by
    // "import-prx".
    EXPECT_THAT(top.out, HasSubstr(std::string("  ") + command + " ")) << command;
    const Outcome r = ws.run(std::string(command) + " --help");
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_THAT(r.out, HasSubstr("Usage:")) << command;
  }
  // Details that only the help of that one command can be expected to give: an example of a
  // numbered output name, and an option.
  EXPECT_THAT(ws.run("deform --help").out, HasSubstr("bent_0010.obj"));
  EXPECT_THAT(ws.run("bind --help").out, HasSubstr("--yes"));
}

// The version is the one the top CMakeLists.txt gives its project.
TEST(Usage, VersionIsTheProjectsVersion) {
  // Kept in a named string because the match m only points into it; the text must live until m[1]
  // is read.
  const std::string cmake = readText(DATA + "/../../CMakeLists.txt");
  std::smatch m;
  // The group takes digits and dots, so "project(Skelvane VERSION 1.2.3" would yield "1.2.3". The
  // assertion stops the test if the line is not found, as m[1] would then hold nothing to compare.
  ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(Skelvane VERSION ([0-9.]+))")));
  Workspace ws;
  const Outcome r = ws.run("--version");
  EXPECT_EQ(r.code, 0);
  // The whole output is compared: one line, with nothing before or after it.
  EXPECT_EQ(r.out, "skelvane " + m[1].str() + "\n");
  EXPECT_THAT(r.err, IsEmpty());
  EXPECT_THAT(ws.run("--help").out, HasSubstr("--version"));
}

// Names, both halves of each class id and the super class are matched as printed text, spacing
// included. Changing any of them, or the layout of the listing, has to be matched here.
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
