// Output files that appear together or not at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "common/staged_files.h"
#include "scene/files/atomic_file.h"
#include "scene/files/hidden_names.h"
#include "support/environment_setting.h"
#include "support/held_lock.h"
#include "support/stderr_file.h"
#include "support/temp_folder.h"

namespace {

using Workspace = TempFolder;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// The normal course: stage() hands out a temporary name for each final path, the caller writes
// there, and commit() moves the files into place.
TEST(StagedFiles, CommittedFilesReplaceWhatWasThere) {
  Workspace ws;
  writeText(ws.file("a.obj"), "old");
  std::vector<std::string> staged;
  {
    common::StagedFiles files;
    staged = {files.stage(ws.file("a.obj")), files.stage(ws.file("b.obj"))};
    // The staged name keeps the final extension, so a writer that goes by the extension sees the
    // same one.
    EXPECT_EQ(staged[0].substr(staged[0].size() - 4), ".obj");
    writeText(staged[0], "new a");
    writeText(staged[1], "new b");
    // Until the commit a reader of the final path still gets the old file.
    EXPECT_EQ(readText(ws.file("a.obj")), "old");
    std::string error;
    ASSERT_TRUE(files.commit(error)) << error;
    // The final paths come back in the order of staging.
    EXPECT_THAT(files.paths(), ElementsAre(ws.file("a.obj"), ws.file("b.obj")));
  }
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("a.obj", "b.obj"));
  EXPECT_EQ(readText(ws.file("a.obj")), "new a");
  EXPECT_EQ(readText(ws.file("b.obj")), "new b");
}

// Leaving the block without commit() drops the group: the destructor removes both staged files,
// and neither final path is touched.
TEST(StagedFiles, FilesNotCommittedLeaveNothingBehind) {
  Workspace ws;
  writeText(ws.file("a.obj"), "old");
  {
    common::StagedFiles files;
    writeText(files.stage(ws.file("a.obj")), "new a");
    writeText(files.stage(ws.file("b.obj")), "new b");
  }
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("a.obj"));
  EXPECT_EQ(readText(ws.file("a.obj")), "old");
}

// The third rename fails (its file was never written): the first two files
// are already in place by then and are taken back, so the folder holds
// exactly what it held before.
TEST(StagedFiles, AFailedCommitPutsBackWhatWasThere) {
  Workspace ws;
  writeText(ws.file("a.obj"), "old a");
  common::StagedFiles files;
  writeText(files.stage(ws.file("a.obj")), "new a");
  writeText(files.stage(ws.file("c.obj")), "new c");
  // Staged but not written, so there is no file to rename and the commit fails with ENOENT.
  files.stage(ws.file("b.obj"));
  std::string error;
  EXPECT_FALSE(files.commit(error));
  EXPECT_EQ(error, "cannot put '" + ws.file("b.obj") + "' in place: No such file or directory; no file of the group " +
                       "was made and the previous ones are kept as they were");
  // Looked at while the group still exists: commit() itself has undone its renames and removed the
  // journal, without waiting for the destructor.
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("a.obj"));
  EXPECT_EQ(readText(ws.file("a.obj")), "old a");
}

// Same failure, but no earlier file stood at either path. The message therefore ends without the
// clause about previous files, and undoing the first rename means deleting a.obj.
TEST(StagedFiles, AFailedCommitOfNewFilesLeavesNothing) {
  Workspace ws;
  common::StagedFiles files;
  writeText(files.stage(ws.file("a.obj")), "new a");
  files.stage(ws.file("b.obj"));
  std::string error;
  EXPECT_FALSE(files.commit(error));
  EXPECT_THAT(error, testing::EndsWith("; no file of the group was made"));
  EXPECT_THAT(ws.entries(), IsEmpty());
}

TEST(StagedFiles, MessagesNameTheFinalFile) {
  Workspace ws;
  {
    common::StagedFiles files;
    const std::string staged = files.stage(ws.file("bent.obj"));
    // The staged path is swapped for the final one wherever it stands inside the writer's
    // sentence.
    EXPECT_EQ(files.named("Cannot write '" + staged + "': disk full"),
              "Cannot write '" + ws.file("bent.obj") + "': disk full");
    // Staging writes nothing; the group's journal holds its lock while it lasts.
    EXPECT_THAT(ws.entries(), ElementsAre(StartsWith(".skelvane-journal-")));
  }
  EXPECT_THAT(ws.entries(), IsEmpty());
}

// A writer sees only the staged name, where nothing was; the message then
// tells what the group leaves at the final paths.
TEST(StagedFiles, MessagesTellWhatIsKept) {
  struct Case {
    std::vector<std::string> before;  // of a.obj and b.obj
    // How many of a.obj and b.obj are staged, in that order.
    size_t staged;
    std::string note;
  };
  const Case cases[] = {
      {{}, 1, "no file was made"},
      {{"a.obj"}, 1, "the previous file is kept as it was"},
      {{}, 2, "no file of the group was made"},
      {{"b.obj"}, 2, "no file of the group was made and the previous ones are kept as they were"},
  };
  for (const Case& c : cases) {
    Workspace ws;
    for (const std::string& n : c.before) writeText(ws.file(n), "old");
    common::StagedFiles files;
    std::string staged;
    for (const char* n : {"a.obj", "b.obj"}) {
      // The size of paths() counts the files staged so far. With a count of 1 the loop stops after
      // a.obj; with 2, staged ends up as the name for b.obj, the one the message is about.
      if (files.paths().size() < c.staged) staged = files.stage(ws.file(n));
    }
    // The writer's own ending "no file was made" speaks of the staged name. named() replaces it
    // with the note for the whole group and keeps the full stop: with a.obj there before and
    // staged alone, it becomes "the previous file is kept as it was".
    const std::string message =
        files.named("Cannot write \"" + staged + "\": its bytes cannot all be written: EIO; no file was made.");
    EXPECT_EQ(message, "Cannot write \"" + ws.file(c.staged == 1 ? "a.obj" : "b.obj") +
                           "\": its bytes cannot all be written: EIO; " + c.note + ".");
  }
}

// The second of three renames fails: the first file placed is taken back,
// the new one removed, and the folder holds exactly what it held before.
TEST(StagedFiles, AFailedPlacementPutsBackWhatWasThere) {
  Workspace ws;
  writeText(ws.file("a.obj"), "old a");
  writeText(ws.file("c.obj"), "old c");
  std::string error;
  {
    common::StagedFiles files;
    // The order decides what has to be undone: b.obj is new, a.obj replaces an old file, and c.obj
    // is still waiting when the failure comes.
    for (const char* name : {"b.obj", "a.obj", "c.obj"})
      writeText(files.stage(ws.file(name)), std::string("new ") + name);
    // The last value lets one placement pass, so b.obj goes into place and a.obj fails with EIO.
    scene::armWriteFault({scene::WriteFault::Step::Place, 0, EIO, 1});
    EXPECT_FALSE(files.commit(error));
    // Disarmed at once, so that the group's destructor and later tests run without the fault.
    scene::disarmWriteFault();
  }
  EXPECT_EQ(error, "cannot put '" + ws.file("a.obj") + "' in place: " + std::strerror(EIO) +
                       "; no file of the group was made and the previous ones are kept as they were");
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("a.obj", "c.obj"));
  EXPECT_EQ(readText(ws.file("a.obj")), "old a");
  EXPECT_EQ(readText(ws.file("c.obj")), "old c");
}

// Another writer putting one of the group's files in place holds it up: the
// group waits for its turn, then places every file.
TEST(StagedFiles, AGroupWaitsForTheTurnOfEachOfItsFiles) {
  Workspace ws;
  // Long enough that the commit does not give up before the helper thread lets go of the lock.
  const EnvironmentSetting wait("SKELVANE_WRITE_WAIT", "60");
  common::StagedFiles files;
  for (const char* name : {"a.obj", "b.obj"}) writeText(files.stage(ws.file(name)), std::string("new ") + name);
  HeldLock other(ws.file(scene::lockName("b.obj")));
  std::string error, said;
  bool committed = false;
  {
    const StderrFile err;
    // The thread looks for the waiting notice before it releases the lock, so the commit has to
    // find b.obj taken first. The release must come from another thread because commit() blocks
    // this one.
    std::thread letGo([&] {
      err.says("waiting for another skelvane");
      other.release();
    });
    committed = files.commit(error);
    // Joined before the text is read and before err, which the thread uses by reference, goes out
    // of scope.
    letGo.join();
    said = err.text();
  }
  EXPECT_TRUE(committed) << error;
  // Just one notice, and it names b.obj: the free a.obj causes none.
  EXPECT_EQ(said, "waiting for another skelvane writing '" + ws.file("b.obj") + "'…\n");
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("a.obj", "b.obj"));
  EXPECT_EQ(readText(ws.file("b.obj")), "new b.obj");
}

TEST(StagedFiles, AGroupWhoseTurnDoesNotComePlacesNothing) {
  Workspace ws;
  writeText(ws.file("a.obj"), "old a");
  // No waiting at all: a lock held by another ends the commit on the first try, hence "after 0 s"
  // in the message.
  const EnvironmentSetting wait("SKELVANE_WRITE_WAIT", "0");
  HeldLock other(ws.file(scene::lockName("b.obj")));
  common::StagedFiles files;
  for (const char* name : {"a.obj", "b.obj"}) writeText(files.stage(ws.file(name)), std::string("new ") + name);
  testing::internal::CaptureStderr();
  std::string error;
  EXPECT_FALSE(files.commit(error));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, "another skelvane is still writing '" + ws.file("b.obj") +
                       "' after 0 s; no file of the group was made and the previous ones are kept as they were");
  // The remaining lock belongs to the other writer, which still holds it; the group's staged files
  // and journal are gone.
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("a.obj", scene::lockName("b.obj")));
  EXPECT_EQ(readText(ws.file("a.obj")), "old a");
}

// A group's journal and its renames are in one folder.
TEST(StagedFiles, TheFilesOfAGroupShareOneFolder) {
  Workspace ws;
  std::filesystem::create_directory(ws.file("elsewhere"));
  common::StagedFiles files;
  writeText(files.stage(ws.file("a.obj")), "new a");
  writeText(files.stage(ws.file("elsewhere/b.obj")), "new b");
  std::string error;
  // stage() hands out names in both folders, and the refusal comes from commit(), before either
  // file is in place. The staged files are then cleared from both folders.
  EXPECT_FALSE(files.commit(error));
  EXPECT_EQ(error, "'" + ws.file("elsewhere/b.obj") + "' is not in '" + ws.path() +
                       "' with the group's other files; no file of the group was made");
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("elsewhere"));
  EXPECT_TRUE(std::filesystem::is_empty(ws.file("elsewhere")));
}

}  // namespace
