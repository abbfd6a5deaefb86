// Saving replaces the file all at once: a save that fails, at any step, leaves
// the file that was there and no temporary file beside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "host_scene.h"
#include "scene/files/scenefile.h"
#include "support/temp_folder.h"
#include "test_classes.h"

namespace {

using namespace sceneio;
using testing::ElementsAre;
using testing::StartsWith;

// Checks that saving a scene either replaces the whole file or leaves the old one untouched with
// no stray file beside it. The fixture saves a host scene into a fresh temporary folder and keeps
// its bytes; each failing case then provokes a save error, compares the exact message and looks at
// what is left on disk. An empty error string means success. The messages end in "no file was
// made" where no earlier file stood at the target, and in "the previous file is kept as it was"
// where one did.
const scene::ClassList NO_PLUGINS{};

class AtomicSaveTest : public testing::Test {
 protected:
  void SetUp() override {
    buildHostScene(first);
    ASSERT_EQ(scene::saveScene(first, path).error(), "");
    saved = readBytes(path);
    ASSERT_FALSE(saved.empty());
  }
  // The listing must hold exactly one name, so a temporary file left behind fails the check even
  // when the old bytes are intact.
  void expectOldFileKept() {
    EXPECT_EQ(readBytes(path), saved);
    EXPECT_THAT(folder.entries(), ElementsAre("scene.svs"));
  }

  TempFolder folder;
  // This initialiser uses folder, so folder has to be declared before path.
  std::string path = folder.file("scene.svs");
  scene::Scene first;
  std::vector<uint8_t> saved;
};

TEST_F(AtomicSaveTest, ASecondSaveReplacesTheFile) {
  scene::Scene second;
  second.createNode("Only", nullptr, new scene::DummyObject);
  ASSERT_EQ(scene::saveScene(second, path).error(), "");
  EXPECT_THAT(folder.entries(), ElementsAre("scene.svs"));
  scene::SceneLoad loaded = scene::loadScene(path, NO_PLUGINS);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  ASSERT_EQ(loaded.value()->nodes().size(), 1u);
  EXPECT_STREQ(loaded.value()->nodes()[0]->GetName(), "Only");
}

struct FaultCase {
  SaveFault fault;
  const char* detail;
};

// Joins the fixture to the parameter, so each fault starts from a freshly saved good file.
class ObjectSaveFaultTest : public AtomicSaveTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(ObjectSaveFaultTest, IsReportedAndTheOldFileStays) {
  auto* bad = new TrackedObject;
  bad->fault = GetParam().fault;
  // The node is added before the index is worked out, so nodes().size() counts it. With N nodes,
  // the root is 0, the nodes are 1 to N, the seven other objects N + 1 to N + 7, and this one N +
  // 8.
  first.createNode("Bad", nullptr, bad);
  // After the root, the nodes and the seven objects of the other nodes.
  const int index = static_cast<int>(first.nodes().size()) + 1 + 7;
  EXPECT_EQ(scene::saveScene(first, path).error(), "scene file '" + path + "' was not saved: object " +
                                                       std::to_string(index) + " (Tracked) could not write its data (" +
                                                       GetParam().detail + ")");
  expectOldFileKept();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ObjectSaveFaultTest,
    testing::Values(FaultCase{SaveFault::ReportsFailure, "the object reported a failure"},
                    FaultCase{SaveFault::LeavesChunkOpen, "chunks were left open"},
                    FaultCase{SaveFault::EndsUnopenedChunk, "a chunk was ended that was never begun"},
                    FaultCase{SaveFault::MixesBytesAndChunks, "a chunk was begun inside a chunk that holds bytes"}));

TEST_F(AtomicSaveTest, AFolderThatDoesNotExistFails) {
  const std::string missing = folder.file("missing") + "/scene.svs";
  EXPECT_EQ(scene::saveScene(first, missing).error(),
            "scene file '" + missing + "' was not saved: a temporary file cannot be made in '" +
                folder.file("missing") + "': No such file or directory; no file was made");
  expectOldFileKept();
}

// The file system refuses the bytes half-way (a file size limit): the
// temporary file goes, the old file stays.
TEST_F(AtomicSaveTest, AWriteThatFailsLeavesTheOldFile) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process; once it is ignored, the write past the limit fails with
  // an error that the save can report.
  const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error = scene::saveScene(first, path).error();
  // The limit and the signal handler belong to the whole process, so both are put back before the
  // checks and before later tests write files.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldSignal);

  EXPECT_EQ(error, "scene file '" + path +
                       "' was not saved: its bytes cannot all be written: File too large; the previous file is kept "
                       "as it was");
  expectOldFileKept();
}

TEST_F(AtomicSaveTest, AFolderInTheWayOfTheTargetIsNotReplaced) {
  const std::string target = folder.file("taken.svs");
  std::filesystem::create_directory(target);
  EXPECT_EQ(scene::saveScene(first, target).error(),
            "scene file '" + target + "' was not saved: '" + target + "' is a folder; no file was made");
  EXPECT_THAT(folder.entries(), testing::UnorderedElementsAre("scene.svs", "taken.svs"));
}

TEST_F(AtomicSaveTest, AReadOnlyFolderKeepsTheOldFile) {
  // The superuser can write into a folder whatever its mode, so the save would not fail.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
  const std::string error = scene::saveScene(first, path).error();
  // Write permission returns before the checks, since without it no entry can be removed from the
  // folder.
  chmod(folder.path().c_str(), 0755);
  EXPECT_EQ(error, "scene file '" + path + "' was not saved: a temporary file cannot be made in '" + folder.path() +
                       "': Permission denied; the previous file is kept as it was");
  expectOldFileKept();
}

// The new file takes the place of the old one, so the old permissions must be carried over rather
// than left to the process's defaults.
TEST_F(AtomicSaveTest, TheReplacedFileKeepsItsMode) {
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(scene::saveScene(first, path).error(), "");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicSaveTest, LoadingAMissingFileOrAFolderFailsWithOneSentence) {
  const std::string missing = folder.file("nothing.svs");
  EXPECT_EQ(scene::loadScene(missing, NO_PLUGINS).error(),
            "scene file '" + missing + "' cannot be opened: No such file or directory");
  EXPECT_EQ(scene::loadScene(folder.path(), NO_PLUGINS).error(),
            "scene file '" + folder.path() + "' is a folder, not a regular file");
}

}  // namespace
