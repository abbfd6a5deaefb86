// Output files that appear together or not at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/program.h"
#include "cli/staged_files.h"

namespace {

using clitest::readText;
using clitest::Workspace;
using clitest::writeText;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// stage() hands out a path to write to, and the final name keeps its old content until commit()
// succeeds.
TEST(StagedFiles, CommittedFilesReplaceWhatWasThere) {
  Workspace ws;
  writeText(ws.file("a.obj"), "old");
  std::vector<std::string> staged;
  {
    // The block ends the life of files before the folder is listed, so the listing also shows that
    // nothing staged outlives the object.
    cli::StagedFiles files;
    staged = {files.stage(ws.file("a.obj")), files.stage(ws.file("b.obj"))};
    // The staged name keeps the extension of the final one.
    EXPECT_EQ(staged[0].substr(staged[0].size() - 4), ".obj");
    writeText(staged[0], "new a");
    writeText(staged[1], "new b");
    EXPECT_EQ(readText(ws.file("a.obj")), "old");
    std::string error;
    ASSERT_TRUE(files.commit(error)) << error;
    EXPECT_THAT(files.paths(), ElementsAre(ws.file("a.obj"), ws.file("b.obj")));
  }
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("a.obj", "b.obj"));
  EXPECT_EQ(readText(ws.file("a.obj")), "new a");
  EXPECT_EQ(readText(ws.file("b.obj")), "new b");
}

TEST(StagedFiles, FilesNotCommittedLeaveNothingBehind) {
  Workspace ws;
  writeText(ws.file("a.obj"), "old");
  {
    // No commit follows, so the end of this block has to remove both staged files and leave the
    // old a.obj alone.
    cli::StagedFiles files;
    writeText(files.stage(ws.file("a.obj")), "new a");
    writeText(files.stage(ws.file("b.obj")), "new b");
  }
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("a.obj"));
  EXPECT_EQ(readText(ws.file("a.obj")), "old");
}

// Files are renamed in the order they were staged: a.obj is already in place when b.obj fails, and
// it stays there. The folder is listed while files still lives, so the tidying cannot be left to
// its destructor.
TEST(StagedFiles, AFailedCommitRemovesTheRest) {
  Workspace ws;
  cli::StagedFiles files;
  const std::string a = files.stage(ws.file("a.obj"));
  files.stage(ws.file("b.obj"));  // never written: its rename fails
  writeText(a, "new a");
  std::string error;
  EXPECT_FALSE(files.commit(error));
  EXPECT_THAT(error, testing::HasSubstr("'" + ws.file("b.obj") + "'"));
  EXPECT_THAT(ws.entries(), UnorderedElementsAre("a.obj"));
}

TEST(StagedFiles, MessagesNameTheFinalFile) {
  Workspace ws;
  cli::StagedFiles files;
  // Asking for a staged path makes no file yet, as the empty folder at the end shows.
  const std::string staged = files.stage(ws.file("bent.obj"));
  EXPECT_EQ(files.named("Cannot write '" + staged + "': disk full"), "Cannot write '" + ws.file("bent.obj") + "': disk full");
  EXPECT_THAT(ws.entries(), IsEmpty());
}

}  // namespace
