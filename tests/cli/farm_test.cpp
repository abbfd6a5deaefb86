// `skelvane farm slurm` and `farm check` without a cluster: the scripts run
// under a plain shell with a job array's environment, from another folder,
// bake exactly the whole run's files into a folder whose name holds spaces,
// quotes and shell syntax, and the check writes a manifest that sha256sum
// confirms. A folder another array is baking into is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "cli/farm_check.h"
#include "cli/farm_slurm.h"
#include "cli/program.h"
#include "support/held_lock.h"

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::Not;

// Each word passes two shells' worth of quoting: q wraps the whole command for the shell that
// starts /bin/sh, and shellQuote wraps the word for the printf inside it. Only the second is under
// test. printf %s prints its argument without reading it as an option or escape, so "-n" and "a\b"
// come back byte for byte.
TEST(FarmScript, AQuotedWordReachesTheShellAsItIs) {
  Workspace ws;
  for (const std::string& word : {std::string("plain"), std::string("two words"), std::string("it's"),
                                  std::string("''"), std::string("\"$(touch pwned)\""), std::string("`touch pwned`"),
                                  std::string("a\\b"), std::string("*"), std::string("~"), std::string("$HOME;x"),
                                  std::string(""), std::string("-n")}) {
    const Outcome r = ws.runProgram("/bin/sh", "-c " + q("printf %s " + cli::shellQuote(word)));
    EXPECT_EQ(r.out, word);
  }
  // The words with touch pwned would leave this file in the workspace if a substitution had run,
  // even one whose output happened to look right.
  EXPECT_FALSE(ws.has("pwned"));
}

TEST(FarmScript, PathsThatNoScriptCanNameAndBadDirectivesAreRefused) {
  EXPECT_THAT(cli::scriptPathProblem("the output path", "/a\nb"), HasSubstr("holds a line break"));
  // The explicit length of 4 keeps the zero byte and the b behind it. Built from the bare literal,
  // the string would end at "/a" and be an acceptable path.
  EXPECT_THAT(cli::scriptPathProblem("the output path", std::string("/a\0b", 4)), HasSubstr("zero byte"));
  EXPECT_EQ(cli::scriptPathProblem("the output path", "/a b/it's"), "");
  for (const char* good : {"batch", "gpu-a100", "long_2.x"}) EXPECT_EQ(cli::partitionProblem(good), "") << good;
  // A partition name goes into an #SBATCH line as it stands, so a line break or shell syntax in it
  // must be refused, not quoted.
  for (const char* bad : {"", "a b", "x;rm", "a\nb", "$(x)"}) EXPECT_NE(cli::partitionProblem(bad), "") << bad;
  for (const char* good : {"30", "30:00", "2:00:00", "1-0", "1-2:30", "1-02:30:00", "UNLIMITED"})
    EXPECT_EQ(cli::timeLimitProblem(good), "") << good;
  // The last text starts with a valid limit, 30, and then opens a directive line of its own. The
  // check must therefore judge the whole text, not just its beginning.
  for (const char* bad : {"", "1h", "1:2:3:4", "-5", "1- 2", "30\n#SBATCH --x"})
    EXPECT_NE(cli::timeLimitProblem(bad), "") << bad;
}

// Consecutive frames join into one run, even when there are just two of them: 7, 8 becomes "7 to
// 8". The last run is joined with "and", earlier ones with commas, so -2 to 0, 5 and 9 to 11 come
// out as three parts. Runs may cross zero.
TEST(FarmCheck, FrameListsNameRunsOfFrames) {
  EXPECT_EQ(cli::frameList({}), "");
  EXPECT_EQ(cli::frameList({4}), "4");
  EXPECT_EQ(cli::frameList({3, 7, 8}), "3 and 7 to 8");
  EXPECT_EQ(cli::frameList({-2, -1, 0, 5, 9, 10, 11}), "-2 to 0, 5 and 9 to 11");
}

// A farm's shared storage as a folder: the scene and the output under names
// that a careless script would split or run.
class Farm : public testing::Test {
 protected:
  // The scene is copied rather than used in place so that its own path also holds a space and an
  // apostrophe. The tests can then tell whether both input and output paths survive quoting.
  void SetUp() override {
    std::filesystem::create_directories(ws.file(SCENE_DIR));
    std::filesystem::copy_file(data("cli_swing.json"), ws.file(SCENE_DIR + "/swing's.json"));
  }
  std::string scene() const { return q(SCENE_DIR + "/swing's.json"); }
  Outcome farm(const std::string& args) const { return ws.run("farm " + args); }
  // Runs a script as the batch system would, from another folder.
  Outcome runScript(const std::string& script, const std::string& env, const std::string& args = "") const {
    return ws.runProgram("env", env + " /bin/sh " + q(ws.file(script)) + " " + args);
  }

  Workspace ws;
  const std::string SCENE_DIR = "shared scene";
  // Double quotes, $( ), backticks and an apostrophe each defeat a different careless way of
  // quoting. If either substitution runs, it leaves a file named pwned, which the test looks for
  // afterwards.
  const std::string OUT_DIR = "bake \"$(touch pwned)\" `touch pwned` it's";
};

TEST_F(Farm, TheScriptsBakeTheWholeRunsFilesAndTheManifestListsThem) {
  // Ten frames at no more than 3 a task need 4 tasks, hence the array indices 0 to 3. The frames
  // are spread over the shares: the last one bakes 7 to 9, where cutting threes from the start
  // would leave it only frame 9.
  const Outcome made = farm("slurm " + scene() + " --frames 0-9 --per-task 3 --partition batch --time 10:00 -o " +
                            q(OUT_DIR + "/swing.obj"));
  ASSERT_EQ(made.code, 0) << made.err;
  const std::string folder = ws.file(OUT_DIR);
  EXPECT_THAT(made.out, HasSubstr(folder + "/swing.slurm (4 tasks of at most 3 frames, frames 0 to 9)"));
  EXPECT_THAT(made.out, HasSubstr("sbatch --parsable " + cli::shellQuote(folder + "/swing.slurm")));
  const std::string script = readText(folder + "/swing.slurm");
  EXPECT_THAT(script, HasSubstr("#SBATCH --array=0-3\n"));
  EXPECT_THAT(script, HasSubstr("#SBATCH --partition=batch\n#SBATCH --time=10:00\n"));
  EXPECT_THAT(script, HasSubstr(cli::shellQuote(ws.file(SCENE_DIR + "/swing's.json"))));
  EXPECT_THAT(script, HasSubstr(cli::shellQuote(folder + "/swing.obj")));
  EXPECT_THAT(script, HasSubstr(cli::shellQuote(std::filesystem::canonical(SKELVANE_PROGRAM).string())));

  // Each task from the root, so that only absolute paths find the files.
  for (int k = 0; k < 4; ++k) {
    // The three SLURM variables stand in for the batch system: the task's index and the count
    // select its share, and the job number 77 names its log. The inner q protects the script's
    // path within the sh -c text, the outer one protects that whole text.
    const Outcome task = ws.runProgram(
        "env", "SLURM_ARRAY_JOB_ID=77 SLURM_ARRAY_TASK_ID=" + std::to_string(k) +
                   " SLURM_ARRAY_TASK_COUNT=4 /bin/sh -c " + q("cd / && exec /bin/sh " + q(folder + "/swing.slurm")));
    ASSERT_EQ(task.code, 0) << readText(folder + "/swing-logs/deform-77_" + std::to_string(k) + ".log");
  }
  EXPECT_THAT(readText(folder + "/swing-logs/deform-77_3.log"), HasSubstr("frames 7 to 9 (share 3 of 4 of 0-9)"));
  // The check comes after all four tasks, since it looks for their files. It gets the array's job
  // number as an argument, because it runs as a job of its own without the array's variables.
  const Outcome check =
      ws.runProgram("/bin/sh", "-c " + q("cd / && exec /bin/sh " + q(folder + "/swing-check.slurm") + " 77"));
  ASSERT_EQ(check.code, 0) << readText(folder + "/swing-logs/check-77.log");
  // Two meshes, Body and Body_2, give two files a frame, so 10 frames make 20 files.
  EXPECT_THAT(readText(folder + "/swing-logs/check-77.log"), HasSubstr("all 10 frames of 0-9 are there (20 files)"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/.skelvane-farm-claim"));
  EXPECT_FALSE(ws.has("pwned"));
  // The tasks and the check run from the root, so a substitution run inside the scripts would
  // leave its file there and not in the workspace. Both places have to be looked at.
  EXPECT_FALSE(std::filesystem::exists("/pwned"));

  // The same files as one local run.
  Workspace single;
  // The local run gets a workspace of its own and reads the original scene, so that the
  // workspace's entries are just the files it baked.
  ASSERT_EQ(single.run("deform " + q(data("cli_swing.json")) + " --frames 0-9 -o swing.obj").code, 0);
  std::vector<std::string> baked;
  // The farm's folder also holds the scripts, the logs and the manifest, so only the .obj files
  // are compared. A directory iterator gives no fixed order, which is why both lists are sorted
  // first.
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".obj") baked.push_back(e.path().filename().string());
  std::sort(baked.begin(), baked.end());
  std::vector<std::string> names = single.entries();
  std::sort(names.begin(), names.end());
  ASSERT_EQ(baked, names);
  for (const std::string& n : names) EXPECT_EQ(readText(folder + "/" + n), readText(single.file(n))) << n;

  const nlohmann::json m = nlohmann::json::parse(readText(folder + "/swing.manifest.json"));
  EXPECT_EQ(m["scene"], ws.file(SCENE_DIR + "/swing's.json"));
  EXPECT_EQ(m["frames"]["first"], 0);
  EXPECT_EQ(m["frames"]["last"], 9);
  ASSERT_EQ(m["count"], 20);
  ASSERT_EQ(m["files"].size(), 20u);
  uintmax_t bytes = 0;
  // Sizes are taken from the local run's files, not from the farm's folder, so the manifest is
  // held against an independent bake. Their sum must equal the manifest's own total.
  for (const auto& f : m["files"]) {
    const std::string name = f["file"];
    EXPECT_EQ(f["size"], std::filesystem::file_size(single.file(name))) << name;
    bytes += f["size"].get<uintmax_t>();
  }
  EXPECT_EQ(m["bytes"], bytes);
  // One file of each mesh is enough to compare hashes. sha256sum prints the hash, two spaces and
  // the name, so matching all three together ties each hash to its own file.
  const Outcome sums = single.runProgram("sha256sum", "swing_Body_0004.obj swing_Body_2_0009.obj");
  for (const auto& f : m["files"]) {
    if (f["file"] == "swing_Body_0004.obj" || f["file"] == "swing_Body_2_0009.obj") {
      EXPECT_THAT(sums.out, HasSubstr(f["sha256"].get<std::string>() + "  " + f["file"].get<std::string>()));
    }
  }
}

TEST_F(Farm, TheCheckNamesTheMissingFramesAndWritesNoManifest) {
  std::filesystem::create_directory(ws.file("out"));
  ASSERT_EQ(ws.run("deform " + scene() + " --frames 0-9 -o out/swing.obj").code, 0);
  // Frame 3 loses both its files, frame 7 only Body's and frame 8 only Body_2's. A frame counts as
  // missing as soon as one of its files is, so four removed files make 3 missing frames of 10.
  for (const char* gone : {"swing_Body_0003.obj", "swing_Body_2_0003.obj", "swing_Body_0007.obj",
                           "swing_Body_2_0008.obj"})
    std::filesystem::remove(ws.file(std::string("out/") + gone));
  const Outcome r = farm("check " + scene() + " --frames 0-9 -o out/swing.obj");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("frames 3 and 7 to 8 of 0-9 are missing from 'out' (3 of 10); no manifest"));
  EXPECT_FALSE(ws.has("out/swing.manifest.json"));
  // The check looks only at the frames it is asked about: 0 to 2 are complete, so the gaps further
  // on don't keep it from writing the manifest.
  const Outcome one = farm("check " + scene() + " --frames 0-2 -o out/swing.obj");
  EXPECT_EQ(one.code, 0) << one.err;
  EXPECT_TRUE(ws.has("out/swing.manifest.json"));
}

TEST_F(Farm, AFolderAnotherArrayIsBakingIntoIsRefusedUntilItsCheckHasRun) {
  ASSERT_EQ(farm("slurm " + scene() + " --frames 0-9 -o out/a.obj").code, 0);
  // The first command claimed the folder merely by writing its scripts, without submitting them.
  // The second output differs only in its name, and sharing the folder is enough for the refusal.
  const Outcome other = farm("slurm " + scene() + " --frames 0-9 -o out/b.obj");
  EXPECT_EQ(other.code, 1);
  EXPECT_THAT(other.err, HasSubstr("is being written by another job array (not yet submitted, script '"));
  EXPECT_FALSE(ws.has("out/b.slurm"));
  // Writing the same array's scripts again is no second array.
  EXPECT_EQ(farm("slurm " + scene() + " --frames 0-9 --per-task 5 -o out/a.obj").code, 0);
  // Ten frames at 5 a task are 2 tasks, so indices 0 to 1 show that the script was really written
  // anew and not left from the first call.
  EXPECT_THAT(readText(ws.file("out/a.slurm")), HasSubstr("--array=0-1\n"));
  // Its check frees the folder, whatever it found.
  EXPECT_EQ(farm("check " + scene() + " --frames 0-9 -o out/a.obj --array-job 12").code, 1);
  // This takes a claim for b in turn, so b's check has to run below before c can be tried.
  EXPECT_EQ(farm("slurm " + scene() + " --frames 0-9 -o out/b.obj").code, 0);
  // A submission that fails leaves the folder free.
  EXPECT_EQ(farm("check " + scene() + " --frames 0-9 -o out/b.obj --array-job 13").code, 1);
  // The empty search path makes sbatch impossible to find even on a machine that has Slurm. The
  // program itself still starts because it is given by its path.
  const Outcome noSbatch =
      ws.runProgram("env", "PATH=/nonexistent " + q(SKELVANE_PROGRAM) + " farm slurm " + scene() +
                               " --frames 0-9 -o out/c.obj --submit");
  EXPECT_EQ(noSbatch.code, 1);
  EXPECT_THAT(noSbatch.err, HasSubstr("cannot run sbatch: No such file or directory; nothing was submitted"));
  EXPECT_FALSE(ws.has("out/.skelvane-farm-claim"));
  // The claim is taken in turn with the write layer's other writers.
  HeldLock writing(ws.file("out/.skelvane-lock-.skelvane-farm-claim"));
  // The lock stays held until the test ends, so with a wait of 0 the command gives up instead of
  // waiting for it.
  const Outcome busy = ws.runProgram("env", "SKELVANE_WRITE_WAIT=0 " + q(SKELVANE_PROGRAM) + " farm slurm " + scene() +
                                                " --frames 0-9 -o out/d.obj");
  EXPECT_EQ(busy.code, 1);
  EXPECT_THAT(busy.err, HasSubstr("another skelvane is still writing"));
  EXPECT_FALSE(ws.has("out/d.slurm"));
}

TEST_F(Farm, BadInputIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string args, says;
    int code;
  };
  // Most cases name a valid output below out, so that only the one bad option can be the reason
  // for the refusal. In the last, frames 0 to 1000000 are 1000001 frames and, at one a task, one
  // task above the limit.
  const Case cases[] = {
      {"-o " + q("out/a\nb.obj"), "holds a line break", 2},
      {"-o out/a.obj --partition " + q("a b"), "is no name of letters", 2},
      {"-o out/a.obj --time " + q("1h"), "none of Slurm's forms", 2},
      {"-o out/a.obj --per-task 0", "--per-task", 2},
      {"-o out/a.txt", "ends neither in .obj nor in .ply", 2},
      {"-o out/a.obj --frames 9-3", "is no range", 2},
      {"-o out/a.obj --frames 0-1000000 --per-task 1", "1000001 tasks, more than the 1000000 shares", 2},
  };
  for (const Case& c : cases) {
    const Outcome r = farm("slurm " + scene() + " " + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.says)) << c.args;
    EXPECT_FALSE(ws.has("out")) << c.args;
  }
  // This is refused for what the scene holds, not for how the command was typed, so it exits with
  // 1 where the cases above exit with 2.
  const Outcome unbound = farm("slurm " + q(data("cli_rig.json")) + " --frames 0-3 -o out/a.obj");
  EXPECT_EQ(unbound.code, 1) << unbound.err;
  EXPECT_FALSE(ws.has("out"));
}

}  // namespace
}  // namespace clitest
