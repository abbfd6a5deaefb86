// What killed writes leave in a folder: the next write into it removes the
// hidden files no live writer holds, finishes the groups whose journals
// stand, and leaves alone what is not of its form, what another writer holds
// and what a damaged journal names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "scene/files/atomic_file.h"
#include "scene/files/group_journal.h"
#include "scene/files/hidden_names.h"
#include "support/held_lock.h"
#include "support/temp_folder.h"

namespace {

using scene::GroupJournal;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

const std::string TAG = "t0t0t0";

// A write into the folder that is not of any group's files.
std::string writeOther(const TempFolder& folder) {
  const std::string text = "another file\n";
  return scene::writeFileAtomically(folder.file("other.txt"),
                                    std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void writeJournal(const TempFolder& folder, GroupJournal::State state,
                  const std::vector<GroupJournal::Entry>& entries) {
  GroupJournal journal;
  journal.state = state;
  journal.entries = entries;
  writeText(folder.file(scene::journalName(TAG)), scene::encodeJournal(journal));
}

std::string staged(const TempFolder& folder, const std::string& name) {
  return folder.file(scene::stagedName(TAG, name));
}

// What a group's commit does to a file: keeps what it held under a second
// link, then renames its new contents over it.
void replaceKeeping(const TempFolder& folder, const std::string& name) {
  ASSERT_EQ(link(folder.file(name).c_str(), folder.file(scene::previousName(TAG, name)).c_str()), 0);
  writeText(folder.file("placed"), "new " + name);
  std::filesystem::rename(folder.file("placed"), folder.file(name));
}

TEST(FolderTidy, HiddenFilesOfKilledWritesGoWithTheNextWrite) {
  TempFolder folder;
  for (const std::string& name :
       {scene::temporaryTemplate("a.obj").replace(11, 6, "abc123"), scene::stagedName("abc123", "b.obj"),
        scene::previousName("abc123", "b.obj"), std::string("..skelvane-new-xyz789-c.obj.tmp-qwe456"),
        scene::lockName("d.obj"), scene::stagedName("emp7y0", "e.obj")})
    writeText(folder.file(name), "left by a killed write");
  // A group killed before its commit: its journal is still the empty one it began with.
  writeText(folder.file(scene::journalName("emp7y0")), "");
  // Names that are not of the writers' forms, or not files, are the user's.
  const std::vector<std::string> theirs = {".a.obj.tmp-short", "notes.txt", ".skelvane-new-abc123-dir.obj",
                                           ".f.obj.tmp-abcdef"};
  writeText(folder.file("notes.txt"), "mine");
  writeText(folder.file(".a.obj.tmp-short"), "mine");
  std::filesystem::create_directory(folder.file(".skelvane-new-abc123-dir.obj"));
  std::filesystem::create_symlink("notes.txt", folder.file(".f.obj.tmp-abcdef"));

  ASSERT_EQ(writeOther(folder), "");
  std::vector<std::string> left = theirs;
  left.push_back("other.txt");
  EXPECT_THAT(folder.entries(), UnorderedElementsAreArray(left));
  EXPECT_EQ(readText(folder.file("notes.txt")), "mine");
}

TEST(FolderTidy, HiddenFilesOfLiveWritesStay) {
  TempFolder folder;
  const std::string temporary = folder.file(scene::temporaryTemplate("a.obj").replace(11, 6, "live01"));
  const std::string lock = folder.file(scene::lockName("c.obj"));
  const std::string journal = folder.file(scene::journalName(TAG));
  writeText(temporary, "being written");
  writeText(staged(folder, "b.obj"), "staged by a live group");
  {
    HeldLock writing(temporary), group(journal), turn(lock);
    ASSERT_EQ(writeOther(folder), "");
    EXPECT_THAT(folder.entries(),
                UnorderedElementsAre("other.txt", std::filesystem::path(temporary).filename().string(),
                                     scene::lockName("c.obj"), scene::journalName(TAG),
                                     scene::stagedName(TAG, "b.obj")));
  }
  // Their writers killed, the locks are free.
  ASSERT_EQ(writeOther(folder), "");
  EXPECT_THAT(folder.entries(), UnorderedElementsAre("other.txt"));
}

// Killed after its journal listed it, between its renames, a group becomes
// whole: a forward journal puts the rest in place.
TEST(FolderTidy, AGroupKilledWhileItWasPlacedIsCompleted) {
  TempFolder folder;
  for (const char* name : {"a.obj", "b.obj"}) writeText(folder.file(name), std::string("old ") + name);
  writeText(staged(folder, "b.obj"), "new b.obj");
  writeText(staged(folder, "c.obj"), "new c.obj");
  ASSERT_EQ(link(folder.file("b.obj").c_str(), folder.file(scene::previousName(TAG, "b.obj")).c_str()), 0);
  replaceKeeping(folder, "a.obj");
  writeJournal(folder, GroupJournal::State::Forward, {{"a.obj", true}, {"b.obj", true}, {"c.obj", false}});
  ASSERT_EQ(writeOther(folder), "");
  EXPECT_THAT(folder.entries(), UnorderedElementsAre("a.obj", "b.obj", "c.obj", "other.txt"));
  for (const char* name : {"a.obj", "b.obj", "c.obj"})
    EXPECT_EQ(readText(folder.file(name)), std::string("new ") + name);
}

// Killed while a failed commit took its files back: a back journal finishes
// that, and a file that was new goes.
TEST(FolderTidy, AGroupKilledWhileItWasTakenBackIsTakenBack) {
  TempFolder folder;
  for (const char* name : {"a.obj", "b.obj"}) writeText(folder.file(name), std::string("old ") + name);
  writeText(staged(folder, "b.obj"), "new b.obj");
  ASSERT_EQ(link(folder.file("b.obj").c_str(), folder.file(scene::previousName(TAG, "b.obj")).c_str()), 0);
  replaceKeeping(folder, "a.obj");
  writeText(folder.file("c.obj"), "new c.obj");
  writeJournal(folder, GroupJournal::State::Back, {{"c.obj", false}, {"a.obj", true}, {"b.obj", true}});
  ASSERT_EQ(writeOther(folder), "");
  EXPECT_THAT(folder.entries(), UnorderedElementsAre("a.obj", "b.obj", "other.txt"));
  for (const char* name : {"a.obj", "b.obj"}) EXPECT_EQ(readText(folder.file(name)), std::string("old ") + name);
}

// Nothing is renamed or removed on the word of a journal that cannot be
// read, whatever it names: it is told of, once per write, and stays.
TEST(FolderTidy, ADamagedJournalIsToldOfAndLeftAsItIs) {
  GroupJournal elsewhere;
  elsewhere.state = GroupJournal::State::Forward;
  elsewhere.entries = {{"sub/victim.obj", true}};
  struct Case {
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"skelvane journal 1 forward 1 00000000\n1a.obj" + std::string(1, '\0'), "its checksum does not match"},
      {"forward: a.obj", "it does not begin as a journal of this program"},
      {scene::encodeJournal(elsewhere), "entry 1 is not a file name in its folder"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    writeText(folder.file("a.obj"), "old a.obj");
    writeText(staged(folder, "a.obj"), "new a.obj");
    std::filesystem::create_directory(folder.file("sub"));
    std::filesystem::create_directory(staged(folder, "sub"));
    writeText(folder.file("sub/victim.obj"), "old victim");
    writeText(staged(folder, "sub/victim.obj"), "new victim");
    writeText(folder.file(scene::journalName(TAG)), c.bytes);
    testing::internal::CaptureStderr();
    ASSERT_EQ(writeOther(folder), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "'" + folder.file(scene::journalName(TAG)) + "' is the journal of an interrupted write and is damaged (" +
                  c.reason + "); it and its group's files are left as they are\n");
    EXPECT_THAT(folder.entries(), UnorderedElementsAre("a.obj", "other.txt", "sub", scene::stagedName(TAG, "a.obj"),
                                                       scene::stagedName(TAG, "sub"), scene::journalName(TAG)));
    EXPECT_EQ(readText(folder.file("a.obj")), "old a.obj");
    EXPECT_EQ(readText(folder.file("sub/victim.obj")), "old victim");
    EXPECT_EQ(readText(staged(folder, "sub/victim.obj")), "new victim");
    EXPECT_EQ(readText(folder.file(scene::journalName(TAG))), c.bytes);
  }
}

// A killed group that cannot be finished keeps its journal: a write of one
// of its files would be undone by finishing it later, so it is refused; any
// other write goes on and tells of it.
TEST(FolderTidy, AGroupThatCannotBeFinishedHoldsUpAWriteOfItsFiles) {
  TempFolder folder;
  std::filesystem::create_directories(folder.file("a.obj/inside"));
  writeText(staged(folder, "a.obj"), "new a.obj");
  writeText(staged(folder, "b.obj"), "new b.obj");
  writeJournal(folder, GroupJournal::State::Forward, {{"a.obj", false}, {"b.obj", false}});
  const std::string journal = folder.file(scene::journalName(TAG));
  const std::string text = "b again\n";
  const std::string failure = scene::writeFileAtomically(
      folder.file("b.obj"), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(failure, "the interrupted write that '" + journal + "' records cannot be finished: cannot put '" +
                         folder.file("a.obj") + "' in place: Is a directory; the previous file is kept as it was");
  EXPECT_EQ(readText(folder.file("b.obj")), "new b.obj");
  testing::internal::CaptureStderr();
  ASSERT_EQ(writeOther(folder), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "the interrupted write that '" + journal + "' records cannot be finished: cannot put '" +
                folder.file("a.obj") + "' in place: Is a directory; it is left for a later write\n");
  EXPECT_THAT(folder.entries(), UnorderedElementsAre("a.obj", "b.obj", "other.txt", scene::stagedName(TAG, "a.obj"),
                                                     scene::journalName(TAG)));
}

}  // namespace
