// The program killed between any two changes it makes to a folder (its test
// hook SKELVANE_FAULT_AFTER_STEPS stops it there, the test kills it): once the
// next write into the folder has run, a group of files is wholly old or
// wholly new, a single file old or new, and no hidden file is left. Two
// programs writing the same files take turns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/program.h"
#include "cli/running_program.h"
#include "support/environment_setting.h"
#include "support/held_lock.h"

namespace clitest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

const std::vector<std::string> FRAMES = {"out_0000.obj", "out_0001.obj", "out_0002.obj"};

std::string deform(const std::string& scene) {
  return "deform " + q(data(scene)) + " --node Body --frames 0-2 -o out.obj";
}
const std::string DEFORM = deform("cli_swing.json");
// One thread, so that the steps come in the same order on every run.
std::vector<std::string> stoppingAfter(int steps) {
  return {"SKELVANE_THREADS=1", "SKELVANE_FAULT_AFTER_STEPS=" + std::to_string(steps)};
}

// The files a finished run of args leaves, by name.
std::vector<std::string> written(const std::string& args, const std::vector<std::string>& names) {
  Workspace ws;
  EXPECT_EQ(ws.run(args).code, 0) << args;
  std::vector<std::string> out;
  for (const std::string& n : names) out.push_back(readText(ws.file(n)));
  return out;
}

void writeOld(const Workspace& ws, const std::vector<std::string>& names) {
  for (const std::string& n : names) writeText(ws.file(n), "old " + n);
}

// Whether the files of names hold the contents of expected, every one.
bool hold(const Workspace& ws, const std::vector<std::string>& names, const std::vector<std::string>& expected) {
  for (size_t i = 0; i < names.size(); ++i)
    if (!ws.has(names[i]) || readText(ws.file(names[i])) != expected[i]) return false;
  return true;
}

bool allOld(const Workspace& ws, const std::vector<std::string>& names, bool hadOld) {
  for (const std::string& n : names)
    if (hadOld ? !ws.has(n) || readText(ws.file(n)) != "old " + n : ws.has(n)) return false;
  return true;
}

std::vector<std::string> hidden(const Workspace& ws) {
  std::vector<std::string> out;
  for (const std::string& n : ws.entries())
    if (n[0] == '.') out.push_back(n);
  return out;
}

TEST(InterruptedWrite, AGroupKilledAtAnyStepIsWholeOnceTheNextWriteHasRun) {
  const std::vector<std::string> fresh = written(DEFORM, FRAMES);
  struct Case {
    const char* what;
    bool hadOld;
    std::string next;  // the write after the kill
  };
  const std::string other = "convert " + q(data("cli_swing.json")) + " other.json";
  const Case cases[] = {
      {"over old files, then another file into the folder", true, other},
      {"over no files, then another file into the folder", false, other},
      {"over old files, then the group again", true, DEFORM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool sawOld = false, sawNew = false;
    int steps = 0;
    for (int n = 1; n < 200 && steps == 0; ++n) {
      SCOPED_TRACE("stopped after step " + std::to_string(n));
      Workspace ws;
      if (c.hadOld) writeOld(ws, FRAMES);
      RunningProgram killed(ws, DEFORM, stoppingAfter(n));
      if (!killed.stopped()) {
        EXPECT_EQ(killed.end(), 0);
        EXPECT_TRUE(hold(ws, FRAMES, fresh));
        steps = n - 1;
        continue;
      }
      killed.kill();
      const Outcome next = ws.run(c.next);
      EXPECT_EQ(next.code, 0);
      EXPECT_EQ(next.err, "");
      const bool isOld = allOld(ws, FRAMES, c.hadOld), isNew = hold(ws, FRAMES, fresh);
      EXPECT_TRUE(isOld || isNew);
      sawOld = sawOld || isOld;
      sawNew = sawNew || isNew;
      EXPECT_THAT(hidden(ws), IsEmpty());
    }
    // A run of three files takes more steps than that, and a kill among them
    // leaves the old group as well as the new.
    EXPECT_GT(steps, 12);
    EXPECT_TRUE(sawNew);
    EXPECT_TRUE(sawOld || c.next == DEFORM) << "the group written again is always new";
  }
}

TEST(InterruptedWrite, ASingleFileKilledAtAnyStepIsOldOrNew) {
  const std::string convert = "convert " + q(data("cli_swing.json")) + " scene.svs";
  const std::vector<std::string> fresh = written(convert, {"scene.svs"});
  int steps = 0;
  for (int n = 1; n < 50 && steps == 0; ++n) {
    SCOPED_TRACE("stopped after step " + std::to_string(n));
    Workspace ws;
    writeOld(ws, {"scene.svs"});
    RunningProgram killed(ws, convert, stoppingAfter(n));
    if (!killed.stopped()) {
      steps = n - 1;
      continue;
    }
    killed.kill();
    EXPECT_TRUE(allOld(ws, {"scene.svs"}, true) || hold(ws, {"scene.svs"}, fresh));
    EXPECT_EQ(ws.run("convert " + q(data("cli_swing.json")) + " other.json").code, 0);
    EXPECT_THAT(hidden(ws), IsEmpty());
  }
  EXPECT_GE(steps, 3) << "a temporary file made, the lock, the rename, the lock let go";
}

// The first writer is stopped between its renames, its group half in place;
// the second waits for it instead of mixing its files in, and then puts its
// own group in place whole.
TEST(InterruptedWrite, ASecondWriterWaitsForTheFirstToPutItsGroupInPlace) {
  const std::vector<std::string> first = written(DEFORM, FRAMES);
  const std::string secondRun = deform("cli_rig.json");
  const std::vector<std::string> second = written(secondRun, FRAMES);
  ASSERT_NE(first, second);
  for (int n = 1; n < 200; ++n) {
    Workspace ws;
    writeOld(ws, FRAMES);
    RunningProgram one(ws, DEFORM, stoppingAfter(n));
    ASSERT_TRUE(one.stopped()) << "the first writer never stopped half-way through putting its files in place";
    if (readText(ws.file(FRAMES[0])) != first[0]) continue;
    EXPECT_EQ(readText(ws.file(FRAMES[1])), "old " + FRAMES[1]);
    RunningProgram two(ws, secondRun);
    EXPECT_TRUE(two.says("waiting for another skelvane writing 'out_0000.obj'…\n"));
    EXPECT_TRUE(two.running());
    one.resume();
    EXPECT_EQ(one.end(), 0);
    EXPECT_EQ(two.end(), 0);
    EXPECT_EQ(two.err(), "waiting for another skelvane writing 'out_0000.obj'…\n");
    EXPECT_TRUE(hold(ws, FRAMES, second));
    EXPECT_THAT(hidden(ws), IsEmpty());
    return;
  }
  ADD_FAILURE() << "the first writer never put its first file in place";
}

TEST(InterruptedWrite, TheWaitForAnotherWriterEndsWithAClearError) {
  Workspace ws;
  writeText(ws.file("out.obj"), "old");
  const EnvironmentSetting wait("SKELVANE_WRITE_WAIT", "1");
  HeldLock other(ws.file(".skelvane-lock-out.obj"));
  const Outcome r = ws.run("deform " + q(data("cli_swing.json")) + " --node Body --frame 1 -o out.obj");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "waiting for another skelvane writing 'out.obj'…\n"
            "another skelvane is still writing 'out.obj' after 1 s; the previous file is kept as it was\n");
  EXPECT_EQ(readText(ws.file("out.obj")), "old");
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("out.obj", ".skelvane-lock-out.obj"));
}

}  // namespace
}  // namespace clitest
