// `skelvane bench` and the benchmark scene of `skelvane demo --big`, and the
// thread limit of the commands that evaluate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/program.h"

namespace clitest {
namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::IsEmpty;

// SKELVANE_THREADS for the programs a test runs, back as it was afterwards.
class ThreadsVariable {
 public:
  explicit ThreadsVariable(const char* value) {
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("SKELVANE_THREADS")) old_ = old;
    setenv("SKELVANE_THREADS", value, 1);
  }
  ~ThreadsVariable() {
    // An empty old_ stands for a variable that was not set, so it is removed rather than set to an
    // empty text.
    if (old_.empty()) unsetenv("SKELVANE_THREADS");
    else setenv("SKELVANE_THREADS", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

// A wrong exit code is noted without stopping, so its error text is reported even when the parse
// below throws on output that is not JSON.
json benchJson(const Workspace& ws, const std::string& args) {
  const Outcome r = ws.run("bench " + args + " --json");
  EXPECT_EQ(r.code, 0) << r.err;
  return json::parse(r.out);
}

TEST(Bench, TheBigDemoSceneIsThePeersCylinder) {
  Workspace ws;
  const Outcome demo = ws.run("demo --big -o big");
  ASSERT_EQ(demo.code, 0) << demo.err;
  EXPECT_THAT(demo.out, HasSubstr("wrote big/cylinder.svs: the scene file"));
  EXPECT_THAT(demo.out, HasSubstr("wrote big/cylinder.json: the scene description"));

  const json figures = benchJson(ws, "big/cylinder.svs --frames 3-6");
  EXPECT_EQ(figures.at("firstFrame"), 3);
  EXPECT_EQ(figures.at("lastFrame"), 6);
  ASSERT_EQ(figures.at("nodes").size(), 1u);
  const json& node = figures.at("nodes")[0];
  EXPECT_EQ(node.at("node"), "Cylinder");
  EXPECT_EQ(node.at("vertices"), 100002);
  EXPECT_EQ(node.at("bones"), 20);
  EXPECT_EQ(node.at("frames"), 4);
  EXPECT_GT(node.at("firstMs").get<double>(), 0.0);
  const double median = node.at("medianMs").get<double>();
  ASSERT_GT(median, 0.0);
  EXPECT_NEAR(node.at("pairsPerSecond").get<double>(), 100002.0 * 20 / (median / 1000), 1.0);
  // Of the three frames after the first: the second is one of them, and the
  // median lies between it and the largest's bounds.
  const double second = node.at("secondMs").get<double>(), largest = node.at("largestMs").get<double>();
  EXPECT_GT(second, 0.0);
  EXPECT_LE(second, largest);
  EXPECT_LE(median, largest);
  // The split between the deformation and the host: both shares are there,
  // the first frame's add up to its time, and the deformation of 100,002
  // vertices by 20 bones is not nothing.
  const double firstDeform = node.at("firstDeformMs").get<double>(), firstHost = node.at("firstHostMs").get<double>();
  EXPECT_GT(firstDeform, 0.0);
  EXPECT_GE(firstHost, 0.0);
  EXPECT_NEAR(firstDeform + firstHost, node.at("firstMs").get<double>(), 1e-9);
  EXPECT_GT(node.at("medianDeformMs").get<double>(), 0.0);
  EXPECT_GE(node.at("medianHostMs").get<double>(), 0.0);
}

TEST(Bench, TextTableWithTheKeyedFramesByDefault) {
  Workspace ws;
  ASSERT_EQ(ws.run("demo -o arm").code, 0);
  const Outcome r = ws.run("bench arm/arm.svs --threads 1");
  ASSERT_EQ(r.code, 0) << r.err;
  // The arm's keys run from frame 0 to 60.
  EXPECT_THAT(r.out, HasSubstr("frames 0-60, 1 thread\n"));
  EXPECT_THAT(r.out, HasSubstr("vertices  bones     first ms    second ms    median ms   largest ms      pairs/s"));
  EXPECT_THAT(r.out, testing::ContainsRegex("\nArm +2930 +3 +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.e+]+\n"));
  EXPECT_THAT(ws.entries(), testing::ElementsAre("arm"));
}

TEST(Bench, OneFrameHasNoMedian) {
  Workspace ws;
  ASSERT_EQ(ws.run("demo -o arm").code, 0);
  const json figures = benchJson(ws, "arm/arm.svs --frames 5-5");
  const json& node = figures.at("nodes")[0];
  EXPECT_EQ(node.at("frames"), 1);
  EXPECT_TRUE(node.at("medianMs").is_null());
  EXPECT_TRUE(node.at("secondMs").is_null());
  EXPECT_TRUE(node.at("largestMs").is_null());
  EXPECT_TRUE(node.at("pairsPerSecond").is_null());
}

TEST(Bench, TheThreadsVariableLimitsTheThreadsAndTheOptionWins) {
  Workspace ws;
  ASSERT_EQ(ws.run("demo -o arm").code, 0);
  // Set only after the demo has run, and put back when the test ends.
  ThreadsVariable one("1");
  EXPECT_EQ(benchJson(ws, "arm/arm.svs --frames 0-2").at("threads"), 1);
  EXPECT_THAT(ws.run("bench arm/arm.svs --frames 0-2 --threads 2").out,
              testing::ContainsRegex("frames 0-2, [12] threads?\n"));
}

TEST(Bench, RefusalsAndUsageErrors) {
  Workspace ws;
  ASSERT_EQ(ws.run("demo -o arm").code, 0);
  // A valid scene with nothing to measure. That is a failure of the command, with exit code 1,
  // while the wrong arguments below are usage errors with code 2.
  writeText(ws.file("plain.json"), R"({"skelvane": 1, "nodes": [{"name": "A", "object": {"type": "dummy"}}]})");
  const Outcome unbound = ws.run("bench plain.json");
  EXPECT_EQ(unbound.code, 1);
  EXPECT_THAT(unbound.err, HasSubstr("scene 'plain.json' has no node bound to a skeleton object"));
  for (const char* args : {"bench", "bench arm/arm.svs --frames 4-1", "bench arm/arm.svs --threads 0",
                           "bench arm/arm.svs --threads many"}) {
    const Outcome r = ws.run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_THAT(r.err, HasSubstr("Run with --help for more information.")) << args;
  }
  for (const char* value : {"0", "two", "3x", "-1"}) {
    // Made anew in each pass, so the destructor restores the variable before the next value is
    // set.
    ThreadsVariable bad(value);
    for (const char* command : {"bench arm/arm.svs", "deform arm/arm.svs -o x.obj"}) {
      const Outcome r = ws.run(command);
      EXPECT_EQ(r.code, 2) << value << ": " << command;
      EXPECT_THAT(r.err, HasSubstr(std::string("SKELVANE_THREADS is '") + value + "'")) << command;
    }
  }
  // Each bad value was also given to deform, and none of those runs got as far as writing its
  // output.
  EXPECT_FALSE(ws.has("x.obj"));
  const Outcome help = ws.run("bench --help");
  EXPECT_EQ(help.code, 0);
  EXPECT_THAT(help.out, HasSubstr("--threads"));
  EXPECT_THAT(help.out, HasSubstr("demo --big"));
}

// Frames evaluated on one thread and on many: the same files, the same lines
// in frame order. The arm's tube: 48 sides by 60 segments, two triangles to
// a quad, a fan of 48 on each cap.
TEST(Bench, DeformingARangeGivesTheSameFilesOnAnyNumberOfThreads) {
  Workspace ws;
  ASSERT_EQ(ws.run("demo -o arm").code, 0);
  std::filesystem::create_directories(ws.file("one"));
  std::filesystem::create_directories(ws.file("many"));
  const Outcome one = ws.run("deform arm/arm.svs --frames 0-24 --threads 1 -o one/arm.obj");
  ASSERT_EQ(one.code, 0) << one.err;
  // Without --threads the number is left to the program, so the comparison must hold for whatever
  // it picks.
  const Outcome many = ws.run("deform arm/arm.svs --frames 0-24 -o many/arm.obj");
  ASSERT_EQ(many.code, 0) << many.err;
  // 5760 triangles on the side and 96 on the caps, 5856 in all.
  const int faces = 48 * 60 * 2 + 2 * 48;
  std::string expected;
  for (int f = 0; f <= 24; ++f) {
    char name[32];
    // Frame numbers are padded to four digits: frame 7 is arm_0007.obj.
    std::snprintf(name, sizeof name, "arm_%04d.obj", f);
    EXPECT_EQ(readText(ws.file(std::string("one/") + name)), readText(ws.file(std::string("many/") + name))) << name;
    expected += std::string("wrote many/") + name + ": node 'Arm' at frame " + std::to_string(f) + ", 2930 vertices, " +
                std::to_string(faces) + " faces\n";
  }
  // The whole output is compared, so a line printed as soon as its thread finishes, ahead of an
  // earlier frame, would fail.
  EXPECT_EQ(many.out, expected);
  EXPECT_THAT(many.err, IsEmpty());
}

}  // namespace
}  // namespace clitest
