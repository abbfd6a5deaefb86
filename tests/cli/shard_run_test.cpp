// `skelvane deform --shard`: N runs, one after the other or at once into one
// folder, write exactly the files of the whole run, byte for byte, and
// nothing else; bad shares are usage errors that say what a share is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "cli/program.h"
#include "cli/running_program.h"

namespace clitest {
namespace {

using testing::HasSubstr;

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> contents(const Workspace& ws) {
  std::map<std::string, std::string> files;
  for (const std::string& name : ws.entries()) files[name] = readText(ws.file(name));
  return files;
}

std::map<std::string, std::string> wholeRun(const std::string& frames) {
  Workspace ws;
  const Outcome r = ws.run("deform " + q(data("cli_swing.json")) + " --frames " + frames + " -o swing.obj");
  EXPECT_EQ(r.code, 0) << r.err;
  return contents(ws);
}

std::string shardRun(const std::string& frames, const std::string& shard) {
  return "deform " + q(data("cli_swing.json")) + " --frames " + frames + " --shard " + shard + " -o swing.obj";
}

TEST(DeformShard, TheSharesTogetherWriteTheWholeRunsFiles) {
  // Two bound nodes, so each frame is two files; 21 frames do not split evenly
  // in 4, and 3 frames leave shares of 5 empty.
  struct Case {
    std::string frames;
    int count;
  };
  for (const Case& c : {Case{"0-20", 4}, Case{"0-20", 1}, Case{"-3-17", 6}, Case{"5-7", 5}}) {
    const std::map<std::string, std::string> whole = wholeRun(c.frames);
    ASSERT_EQ(whole.size(), 2 * (std::stoi(c.frames.substr(c.frames.rfind('-') + 1)) -
                                 std::stoi(c.frames.substr(0, c.frames.find('-', 1))) + 1));
    Workspace ws;
    size_t before = 0;
    for (int k = 0; k < c.count; ++k) {
      const Outcome r = ws.run(shardRun(c.frames, std::to_string(k) + "/" + std::to_string(c.count)));
      ASSERT_EQ(r.code, 0) << c.frames << " " << k << ": " << r.err;
      const size_t now = ws.entries().size();
      if (now == before) EXPECT_THAT(r.err, HasSubstr("no frames fall to share " + std::to_string(k)));
      else EXPECT_THAT(r.err, HasSubstr("(share " + std::to_string(k) + " of " + std::to_string(c.count)));
      before = now;
    }
    EXPECT_EQ(contents(ws), whole) << c.frames << " in " << c.count;
  }
}

TEST(DeformShard, SharesWritingIntoOneFolderAtOnceNeitherWaitNorMix) {
  const std::map<std::string, std::string> whole = wholeRun("0-11");
  Workspace ws;
  // Share 0 stops with its group begun: its journal made and held, a frame staged.
  RunningProgram first(ws, shardRun("0-11", "0/3"), {"SKELVANE_THREADS=1", "SKELVANE_FAULT_AFTER_STEPS=2"});
  ASSERT_TRUE(first.stopped());
  // The other shares write and tidy the folder meanwhile, without waiting for
  // it and without touching its staged files.
  RunningProgram second(ws, shardRun("0-11", "1/3"));
  RunningProgram third(ws, shardRun("0-11", "2/3"));
  EXPECT_EQ(second.end(), 0) << second.err();
  EXPECT_EQ(third.end(), 0) << third.err();
  EXPECT_THAT(second.err() + third.err(), testing::Not(HasSubstr("waiting for another skelvane")));
  first.resume();
  EXPECT_EQ(first.end(), 0) << first.err();
  // Hidden files of a group would show here: only the frames are left.
  EXPECT_EQ(contents(ws), whole);
}

TEST(DeformShard, TheEnvironmentOfAJobArrayNamesTheShare) {
  const std::map<std::string, std::string> whole = wholeRun("0-9");
  Workspace byAuto, byNames;
  for (int k = 0; k < 3; ++k) {
    const std::string task = "SLURM_ARRAY_TASK_ID=" + std::to_string(k) + " SLURM_ARRAY_TASK_COUNT=3 ";
    const std::string deform = "deform " + q(data("cli_swing.json")) + " --frames 0-9 -o swing.obj";
    EXPECT_EQ(byAuto.runProgram("env", task + q(SKELVANE_PROGRAM) + " " + deform + " --shard auto").code, 0);
    const std::string mine = "MY_K=" + std::to_string(k) + " MY_N=3 ";
    EXPECT_EQ(byNames.runProgram("env", mine + q(SKELVANE_PROGRAM) + " " + deform + " --shard-from-env MY_K/MY_N").code,
              0);
  }
  EXPECT_EQ(contents(byAuto), whole);
  EXPECT_EQ(contents(byNames), whole);
}

TEST(DeformShard, ABadShareIsAUsageErrorThatWritesNothing) {
  struct Case {
    std::string args, says;
  };
  const std::string deform = "deform " + q(data("cli_swing.json")) + " -o swing.obj ";
  const Case cases[] = {
      {"--frames 0-9 --shard 3/3", "'3/3' is no share K/N"},
      {"--frames 0-9 --shard -1/2", "is no share K/N"},
      {"--frames 0-9 --shard 1/0", "'1/0' is no share K/N"},
      {"--frames 0-9 --shard x/y", "'x/y' is no share K/N"},
      {"--frames 0-9 --shard auto", "'SLURM_ARRAY_TASK_ID' is not set"},
      {"--frames 0-9 --shard-from-env NO_SUCH_K/NO_SUCH_N", "'NO_SUCH_K' is not set"},
      {"--frame 3 --shard 0/2", "--frame excludes --shard"},
      {"--frames 0-9 --shard 0/2 --shard-from-env A/B", "excludes"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    const Outcome r = ws.runProgram("env", "-u SLURM_ARRAY_TASK_ID -u SLURM_ARRAY_TASK_COUNT " + q(SKELVANE_PROGRAM) +
                                               " " + deform + c.args);
    EXPECT_EQ(r.code, 2) << c.args << ": " << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.says)) << c.args;
    EXPECT_TRUE(ws.entries().empty()) << c.args;
  }
  Workspace ws;
  const Outcome r = ws.runProgram(
      "env", "SLURM_ARRAY_TASK_ID=12 SLURM_ARRAY_TASK_COUNT=4 " + q(SKELVANE_PROGRAM) + " " + deform + "--frames 0-9 --shard auto");
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, HasSubstr("SLURM_ARRAY_TASK_ID is '12' and SLURM_ARRAY_TASK_COUNT is '4'"));
}

}  // namespace
}  // namespace clitest
