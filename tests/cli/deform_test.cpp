// `skelvane deform` on a one-bone chain whose motion can be followed by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "cli/mesh_files.h"
#include "cli/program.h"

namespace clitest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// cli_swing.json: the bone Base at the origin with its child Tip at (0, 0, 5):
// one linked bone, the segment from the origin to Tip. Base turns 90° about +y
// from frame 0 to 10; Tip then moves out to (0, 0, 10) of Base by frame 20.
// With a single bone every vertex follows that bone's frame: its coordinates
// along the frame's axes, the one along the bone scaled by the bone's length.
//
// Frame 0: centre (0, 0, 2.5), half length 2.5, axes x = (0, 0, 1) (along the
//   bone), z = x × (0, 1, 0) = (−1, 0, 0), y = z × x = (0, 1, 0).
//   Vertex (1, 0, 4) is centre + (1, 0, 1.5): coordinates (1.5, 0, −1).
//   Vertex (0, 1, 2.5): (0, 1, 0).  Vertex (−1, 0, 1): (−1.5, 0, 1).
//   Vertex (0, 0, 5) (of Body 2): (2.5, 0, 0).
// Frame 10: Tip at (5, 0, 0); centre (2.5, 0, 0), x = (1, 0, 0); with x.z = 0
//   y = (0, 0, 1) × x = (0, 1, 0), z = x × y = (0, 0, 1). So (a, b, c) goes to
//   (2.5 + a, b, c): (4, 0, −1), (2.5, 1, 0), (1, 0, 1), (5, 0, 0) — the
//   vertices turned 90° about y, as the bone was.
// Frame 20: Tip at (10, 0, 0); centre (5, 0, 0), half length 5, the same axes;
//   the coordinate along the bone doubles: (a, b, c) goes to (5 + 2a, b, c):
//   (8, 0, −1), (5, 1, 0), (2, 0, 1), (10, 0, 0).
struct KeyFrame {
  int frame;
  std::vector<Vertex> body;
  Vertex body2First;
};

const KeyFrame KEY_FRAMES[] = {
    {0, {{1, 0, 4}, {0, 1, 2.5}, {-1, 0, 1}}, {0, 0, 5}},
    {10, {{4, 0, -1}, {2.5, 1, 0}, {1, 0, 1}}, {5, 0, 0}},
    {20, {{8, 0, -1}, {5, 1, 0}, {2, 0, 1}}, {10, 0, 0}},
};

constexpr double TOLERANCE = 1e-4;

void expectNear(const std::vector<Vertex>& got, const std::vector<Vertex>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_LT(distance(got[i], want[i]), TOLERANCE)
        << what << " vertex " << i << ": (" << got[i][0] << ", " << got[i][1] << ", " << got[i][2] << ")";
}

TEST(Deform, RangeFollowsTheBoneAtEveryKeyFrameForEveryBoundNode) {
  Workspace ws;
  const Outcome r = ws.run("deform " + q(data("cli_swing.json")) + " --frames 0-20 -o swing.obj");
  ASSERT_EQ(r.code, 0) << r.err;
  // Two bound nodes: each file carries the node's name, the space made '_'.
  EXPECT_EQ(ws.entries().size(), 42u);
  for (const KeyFrame& k : KEY_FRAMES) {
    char number[8];
    std::snprintf(number, sizeof number, "%04d", k.frame);
    expectNear(objVertices(ws.file("swing_Body_" + std::string(number) + ".obj")), k.body,
               "Body at frame " + std::to_string(k.frame));
    const std::vector<Vertex> other = objVertices(ws.file("swing_Body_2_" + std::string(number) + ".obj"));
    ASSERT_EQ(other.size(), 3u);
    EXPECT_LT(distance(other[0], k.body2First), TOLERANCE) << "Body 2 at frame " << k.frame;
  }
  EXPECT_THAT(r.out, HasSubstr("wrote swing_Body_2_0020.obj: node 'Body 2' at frame 20"));
}

TEST(Deform, OneNodeAtOneFrameOrTimeGoesToTheNamedFile) {
  Workspace ws;
  for (const std::string when : {"--frame 10", "--time 1600"}) {
    const Outcome r = ws.run("deform " + q(data("cli_swing.json")) + " --node Body " + when + " -o out.obj");
    ASSERT_EQ(r.code, 0) << when << ": " << r.err;
    EXPECT_THAT(ws.entries(), ElementsAre("out.obj"));
    expectNear(objVertices(ws.file("out.obj")), KEY_FRAMES[1].body, when);
  }
}

TEST(Deform, WritesPlyByExtension) {
  Workspace ws;
  const Outcome r = ws.run("deform " + q(data("cli_swing.json")) + " --node Body --frame 0 -o rest.PLY");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string ply = readText(ws.file("rest.PLY"));
  EXPECT_EQ(ply.rfind("ply\nformat ascii 1.0\n", 0), 0u) << ply;
  EXPECT_THAT(ply, HasSubstr("element face 1\n"));
  expectNear(plyVertices(ws.file("rest.PLY")), KEY_FRAMES[0].body, "PLY at frame 0");
}

// cli_swing.json with its four keys (Base's two, then Tip's two) moved to the
// given frames.
std::string swingKeyedAt(const std::array<const char*, 4>& frames) {
  std::string scene = readText(data("cli_swing.json"));
  size_t at = 0;
  for (const char* frame : frames) {
    at = scene.find("{\"frame\": ", at);
    const size_t value = at + 10, end = scene.find(',', value);
    scene.replace(value, end - value, frame);
    at = value + std::strlen(frame);
  }
  return scene;
}

struct KeyedRange {
  std::array<const char*, 4> keys;
  int first, last;  // the frames at or before the first key and at or after the last
};

const KeyedRange KEYED_RANGES[] = {
    {{"0", "10", "10", "20"}, 0, 20},
    {{"1.25", "10", "10", "18.5"}, 1, 19},
    {{"-2.5", "0", "3", "4.0125"}, -3, 5},
    {{"6", "8", "2", "3"}, 2, 8},
};

TEST(Deform, WithoutATimeTheFramesOfTheKeysAreWrittenAsTheRangeWouldBe) {
  for (const KeyedRange& c : KEYED_RANGES) {
    const std::string range = std::to_string(c.first) + "-" + std::to_string(c.last);
    SCOPED_TRACE(range);
    Workspace keyed, given;
    for (const Workspace* ws : {&keyed, &given}) writeText(ws->file("swing.json"), swingKeyedAt(c.keys));
    const Outcome byKeys = keyed.run("deform swing.json -o s.obj");
    ASSERT_EQ(byKeys.code, 0) << byKeys.err;
    const Outcome byRange = given.run("deform swing.json --frames " + range + " -o s.obj");
    ASSERT_EQ(byRange.code, 0) << byRange.err;
    EXPECT_THAT(byKeys.err, IsEmpty());
    EXPECT_EQ(byKeys.out, byRange.out);
    const std::vector<std::string> names = keyed.entries();
    EXPECT_EQ(names.size(), size_t(2 * (c.last - c.first + 1)) + 1);
    EXPECT_THAT(given.entries(), testing::UnorderedElementsAreArray(names));
    for (const std::string& name : names)
      EXPECT_EQ(readText(keyed.file(name)), readText(given.file(name))) << name;
    EXPECT_THAT(byKeys.out, HasSubstr("node 'Body' at frame " + std::to_string(c.first) + ","));
    EXPECT_THAT(byKeys.out, HasSubstr("node 'Body 2' at frame " + std::to_string(c.last) + ","));
  }
}

TEST(Deform, WithoutATimeAnUnkeyedSceneGivesFrameZeroToTheNamedFile) {
  Workspace ws;
  const Outcome r = ws.run("deform " + q(data("cli_rig.json")) + " --node Prop -o prop.obj");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(ws.entries(), ElementsAre("prop.obj"));
  EXPECT_THAT(r.out, HasSubstr("wrote prop.obj: node 'Prop' at frame 0,"));
}

TEST(Deform, AnUnboundNodeIsWrittenAsItStands) {
  Workspace ws;
  const Outcome r = ws.run("deform " + q(data("cli_rig.json")) + " --node Prop --frame 5 -o prop.obj");
  ASSERT_EQ(r.code, 0) << r.err;
  // A unit box on the ground of Prop, which sits at (0, 0, 6): 8 corners.
  const std::vector<Vertex> v = objVertices(ws.file("prop.obj"));
  ASSERT_EQ(v.size(), 8u);
  for (const Vertex& p : v) {
    EXPECT_NEAR(std::fabs(p[0]), 0.5, TOLERANCE);
    EXPECT_NEAR(std::fabs(p[1]), 0.5, TOLERANCE);
    EXPECT_TRUE(std::fabs(p[2] - 6) < TOLERANCE || std::fabs(p[2] - 7) < TOLERANCE) << p[2];
  }
}

struct Refusal {
  const char* name;
  const char* scene;
  const char* args;
  const char* message;
};

const Refusal REFUSALS[] = {
    {"unknown node", "cli_swing.json", "--node Elbow -o x.obj", "has no node 'Elbow'"},
    {"no mesh", "cli_swing.json", "--node Tip --frames 0-3 -o x.obj",
     "node 'Tip' has no triangle mesh at frame 0; nothing was written"},
    {"nothing bound", "cli_rig.json", "-o x.obj", "has no node bound to a skeleton object; name one with --node"},
    {"missing folder", "cli_swing.json", "--frames 0-3 -o nowhere/x.obj", "nowhere/x_Body_0000.obj"},
};

TEST(Deform, RefusalsNameTheSceneAndLeaveNoFiles) {
  for (const Refusal& c : REFUSALS) {
    Workspace ws;
    const Outcome r = ws.run(std::string("deform ") + q(data(c.scene)) + " " + c.args);
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.name;
    if (std::string(c.name) != "missing folder") {
      EXPECT_THAT(r.err, HasSubstr(c.scene)) << c.name;
    }
    EXPECT_THAT(ws.entries(), IsEmpty()) << c.name;
  }
}

TEST(Deform, NodesWhoseFileNamesWouldClashAreRefusedBeforeAnythingIsWritten) {
  Workspace ws;
  // "Body 2" and "Body_2" give one file name.
  std::string scene = readText(data("cli_swing.json"));
  const std::string second = R"("name": "Body 2")";
  scene.replace(scene.find(second), second.size(), R"("name": "Body_2")");
  const std::string other = R"({"name": "Body", )";
  scene.replace(scene.find(other), other.size(), R"({"name": "Body 2", )");
  writeText(ws.file("clash.json"), scene);
  const Outcome r = ws.run("deform clash.json --frames 0-2 -o x.obj");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("would both be written to 'x_Body_2_0000.obj'"));
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("clash.json"));
}

}  // namespace
}  // namespace clitest
