// `skelvane weights`: the deformation's weights of a skeleton object's bound
// mesh, with its exclusion sets, as JSON and as CSV.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "cli/program.h"

namespace clitest {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// Two bones over a strip of five vertices: Low at the bottom, High at the
// top; vertex 4 is excluded from High, vertex 2 from both.
const char* STRIP = R"({"skelvane": 1, "nodes": [
  {"name": "Strip", "object": {"type": "mesh",
    "vertices": [[0, 0, 0], [0, 0, 2], [0, 0, 4], [0, 0, 6], [0, 0, 8]], "faces": [[0, 1, 3], [1, 3, 4]]},
   "warps": ["Rig"]},
  {"name": "Root", "object": {"type": "bone"}},
  {"name": "Low", "parent": "Root", "object": {"type": "bone"}, "transform": {"position": [0, 0, 4]}},
  {"name": "High", "parent": "Low", "object": {"type": "bone"}, "transform": {"position": [0, 0, 4]}},
  {"name": "Rig", "object": {"type": "skelvane", "bones": ["Low", "High"], "boundNode": "Strip",
    "influence": [{"bone": "Low", "falloff": 1, "strength": 1, "selected": 0, "vertexCount": 5, "excluded": [2]},
                  {"bone": "High", "falloff": 1, "strength": 1, "selected": 0, "vertexCount": 5,
                   "excluded": [2, 4]}]}}]})";

// The strip is weighed through the program itself and the JSON is read back. Each entry of weights
// belongs to one vertex and holds pairs of bone index and share, the index pointing into bones.
TEST(Weights, JsonHoldsEachVertexsSharesAndTheExclusions) {
  Workspace ws;
  writeText(ws.file("strip.json"), STRIP);
  const Outcome r = ws.run("weights strip.json --warp Rig -o w.json");
  ASSERT_EQ(r.code, 0) << r.err;
  // Vertex 2 is barred from both bones, so it has no weight and stays put: 5 vertices less 1 gives
  // the 4 moved.
  EXPECT_THAT(r.out, HasSubstr("the weights of 2 bones for the 5 vertices of 'Strip' at frame 0, 4 of them moved"));
  const json w = json::parse(readText(ws.file("w.json")));
  EXPECT_EQ(w.at("bones"), json({"Low", "High"}));
  EXPECT_EQ(w.at("vertexCount"), 5);
  EXPECT_EQ(w.at("excluded"), json::parse("[[2], [2, 4]]"));
  const json& weights = w.at("weights");
  ASSERT_EQ(weights.size(), 5u);
  EXPECT_TRUE(weights[2].empty()) << "excluded from every bone";
  // With High barred, Low (index 0) takes the full share of 1 although the vertex lies at High's
  // end of the strip.
  EXPECT_EQ(weights[4], json::parse("[[0, 1]]")) << "High leaves it to Low";
  // These vertices have no exclusion, so their shares are checked by their sum. The tolerance
  // allows for rounding in the normalised weights.
  for (int v : {0, 1, 3}) {
    double total = 0;
    for (const json& pair : weights[v]) total += pair[1].get<double>();
    EXPECT_NEAR(total, 1.0, 1e-6) << v;
  }
  // Low's zone holds the bottom, High's the top.
  EXPECT_GT(weights[0][0][1].get<double>(), 0.5);
  // The first index is the vertex, the second the place in its list of pairs, the third the share.
  // Place 1 is High here because vertex 3 carries pairs for both bones, in bone order.
  EXPECT_GT(weights[3][1][1].get<double>(), 0.5);
}

// Both formats are written from the same scene and compared value by value. The upper-case
// extension also shows that the format is chosen without regard to case.
TEST(Weights, CsvHasTheSameWeightsOneRowPerVertexAndBone) {
  Workspace ws;
  writeText(ws.file("strip.json"), STRIP);
  ASSERT_EQ(ws.run("weights strip.json --warp Rig -o w.json").code, 0);
  ASSERT_EQ(ws.run("weights strip.json --warp Rig -o W.CSV").code, 0);
  const json w = json::parse(readText(ws.file("w.json")));
  std::istringstream csv(readText(ws.file("W.CSV")));
  std::string line;
  ASSERT_TRUE(std::getline(csv, line));
  EXPECT_EQ(line, "vertex,bone,weight,excluded");
  // Keyed by vertex and bone name, so the order of the rows does not matter to the comparison.
  std::map<std::pair<int, std::string>, std::pair<double, int>> rows;
  while (std::getline(csv, line)) {
    std::istringstream cells(line);
    std::string v, bone, weight, excluded;
    std::getline(cells, v, ',');
    std::getline(cells, bone, ',');
    std::getline(cells, weight, ',');
    std::getline(cells, excluded, ',');
    rows[{std::stoi(v), bone}] = {std::stod(weight), std::stoi(excluded)};
  }
  size_t expected = 0;
  for (int v = 0; v < 5; ++v)
    for (const json& pair : w.at("weights")[v]) {
      ++expected;
      // The JSON names a bone by index and the CSV by name, so the index is looked up in bones
      // first. A missing row makes at() throw, which fails the test.
      const auto row = rows.at({v, w.at("bones")[pair[0].get<int>()].get<std::string>()});
      // Compared exactly: both files must print enough digits to read back as the same double.
      EXPECT_EQ(row.first, pair[1].get<double>());
      EXPECT_EQ(row.second, 0);
    }
  // An excluded pair still has a row, with weight 0 and the flag 1, whereas the JSON leaves it out
  // of weights.
  EXPECT_EQ(rows.at({2, "Low"}), std::make_pair(0.0, 1));
  EXPECT_EQ(rows.at({2, "High"}), std::make_pair(0.0, 1));
  EXPECT_EQ(rows.at({4, "High"}), std::make_pair(0.0, 1));
  // The 3 extra rows are the exclusions checked above: vertex 2 with each bone and vertex 4 with
  // High. A stray or missing row changes the count.
  EXPECT_EQ(rows.size(), expected + 3);
}

TEST(Weights, RefusesWithOneSentence) {
  struct Case {
    const char* args;
    int code;
    const char* message;
  };
  // A scene that cannot serve the request ends with code 1, an output name of unknown format with
  // code 2.
  const Case cases[] = {
      {"--warp Nobody -o w.json", 1, "has no node 'Nobody'"},
      {"--warp Low -o w.json", 1, "the node 'Low' holds no skeleton object"},
      {"--warp Bare -o w.json", 1, "the skeleton object 'Bare' has no bound node"},
      {"--warp Rig -o w.txt", 2, "'w.txt' ends neither in .json nor in .csv"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    json doc = json::parse(STRIP);
    // Bare lists a bone but no boundNode, so it gets past the check for a skeleton object and
    // fails at the next one.
    doc["nodes"].push_back(json::parse(R"({"name": "Bare", "object": {"type": "skelvane", "bones": ["Low"]}})"));
    writeText(ws.file("strip.json"), doc.dump());
    const Outcome r = ws.run(std::string("weights strip.json ") + c.args);
    EXPECT_EQ(r.code, c.code) << c.args;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.args;
    EXPECT_FALSE(ws.has("w.json"));
  }
}

}  // namespace
}  // namespace clitest
