// The journal of a group of files put in place together, and the names of
// the writers' hidden files: what is written reads back as it was, and what
// is not of their form is refused with its reason, within bounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include "scene/files/crc32.h"
#include "scene/files/group_journal.h"
#include "scene/files/hidden_names.h"
#include "support/temp_folder.h"

namespace {

using scene::GroupJournal;
using scene::HiddenName;
using Kind = HiddenName::Kind;

// Builds a journal by hand, with a header line of magic words, state, count and checksum, then the
// body. The checksum covers the body alone and is right for whatever body is passed. A wrong
// state, count or entry therefore gets past the checksum and must be refused for its own fault.
// The count is taken as given and never compared with the body.
std::string withChecksum(const std::string& state, size_t count, const std::string& body) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(scene::crc32(body.data(), body.size())));
  return "skelvane journal 1 " + state + " " + std::to_string(count) + " " + crc + "\n" + body;
}

TEST(GroupJournal, ReadsBackWhatWasWritten) {
  // The space, the line break and the two-byte UTF-8 character show that none of them ends a name.
  // The 255 characters of the third entry are the longest name accepted; the refusal cases below
  // try 256.
  const std::string odd = std::string("with space, line\nbreak and \xc3\xa9");
  for (GroupJournal::State state : {GroupJournal::State::Forward, GroupJournal::State::Back}) {
    GroupJournal journal;
    journal.state = state;
    journal.entries = {{"out_0000.obj", true}, {odd, false}, {std::string(255, 'n'), true}};
    GroupJournal read;
    std::string reason;
    ASSERT_TRUE(scene::decodeJournal(scene::encodeJournal(journal), read, reason)) << reason;
    EXPECT_EQ(read.state, state);
    ASSERT_EQ(read.entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(read.entries[i].name, journal.entries[i].name);
      EXPECT_EQ(read.entries[i].hadPrevious, journal.entries[i].hadPrevious);
    }
  }
  // The journal a group begins with is empty: nothing is in place yet.
  GroupJournal read;
  std::string reason;
  // Staging has no written form of its own here: a default journal encodes to no bytes, and no
  // bytes decode to the Staging state without an error.
  EXPECT_EQ(scene::encodeJournal({}), "");
  ASSERT_TRUE(scene::decodeJournal("", read, reason));
  EXPECT_EQ(read.state, GroupJournal::State::Staging);
}

TEST(GroupJournal, RefusesWhatIsNotAJournalAndSaysWhy) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // An entry is a flag character, the name and a closing NUL. The NUL is left off here and added
  // by each case, as a char or a one-character string, because a NUL written inside a literal
  // would cut the string short.
  const std::string good = "1a.obj";
  // The edits count bytes from the start of the header. The magic words and their spaces fill 0 to
  // 18, "forward" 19 to 25, the count is at 27, the checksum at 29 to 36, the newline at 37 and
  // the body starts at 38. So replace(27) hits the count, insert(37) adds a word before the
  // newline, and replace(40) turns the dot of "a.obj" into a b after the checksum was taken. A
  // longer state or count would shift these positions.
  const Case cases[] = {
      {"another file", "P3\n1 1\n255\n", "it does not begin as a journal of this program"},
      {"a header without its end", "skelvane journal 1 forward 1 " + std::string(100, '0'),
       "it does not begin as a journal of this program"},
      {"an unknown state", withChecksum("sideways", 1, good + '\0'), "its first line is not a journal's"},
      {"a count that is no number", withChecksum("forward", 1, good + '\0').replace(27, 1, "x"),
       "its first line is not a journal's"},
      {"a short checksum", "skelvane journal 1 forward 1 abc\n" + good + '\0', "its first line is not a journal's"},
      {"a word too many", withChecksum("forward", 1, good + '\0').insert(37, " 7"),
       "its first line is not a journal's"},
      {"a changed byte", withChecksum("forward", 1, good + '\0').replace(40, 1, "b"), "its checksum does not match"},
      {"a count beyond the bytes", withChecksum("forward", 1000000, good + '\0'), "it names more files than it holds"},
      {"a count beyond the entries", withChecksum("forward", 2, good + '\0' + "0b"), "entry 2 is not a file name"},
      {"a flag that is neither", withChecksum("back", 1, "2a.obj" + std::string(1, '\0')),
       "entry 1 is not a file name"},
      {"a name with a folder", withChecksum("forward", 1, "1../up.obj" + std::string(1, '\0')),
       "entry 1 is not a file name"},
      {"the parent folder", withChecksum("forward", 1, "1.." + std::string(1, '\0')), "entry 1 is not a file name"},
      {"an empty name", withChecksum("forward", 2, good + '\0' + "1" + '\0'), "entry 2 is not a file name"},
      {"a name too long", withChecksum("forward", 1, "1" + std::string(256, 'n') + '\0'), "entry 1 is not a file name"},
      {"a name without its end", withChecksum("forward", 1, good), "entry 1 is not a file name"},
      {"bytes after the entries", withChecksum("forward", 1, good + '\0' + "extra"),
       "it holds more than the files it names"},
      {"too many bytes", std::string(scene::MAX_JOURNAL_BYTES + 1, 's'), "it is larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    GroupJournal read;
    std::string reason;
    EXPECT_FALSE(scene::decodeJournal(c.bytes, read, reason)) << c.what;
    EXPECT_THAT(reason, testing::StartsWith(c.reason)) << c.what;
    // A refusal must leave no entries behind, even where an entry before the bad one was sound, as
    // in the cases that fail at entry 2.
    EXPECT_TRUE(read.entries.empty()) << c.what;
  }
}

// A journal file of any size is read no further than one byte past the bound.
TEST(GroupJournal, AHugeJournalFileIsRefusedUnread) {
  TempFolder folder;
  const std::string path = folder.file(".skelvane-journal-abcdef");
  writeText(path, withChecksum("forward", 1, "1a.obj" + std::string(1, '\0')));
  // Grows the file to 16 GiB. The added bytes read as zeros and on most file systems take no disk
  // space, so the test stays quick only if the reader stops early.
  ASSERT_EQ(truncate(path.c_str(), off_t(1) << 34), 0);
  const int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  GroupJournal read;
  std::string reason;
  EXPECT_FALSE(scene::readJournal(fd, read, reason));
  EXPECT_EQ(reason, "it is larger than 16 MiB");
  // Seeking by 0 from the current position moves nothing and returns how far the descriptor was
  // read. The check leaves 64 KiB of room beyond the bound for a reader that works in blocks.
  EXPECT_LE(lseek(fd, 0, SEEK_CUR), off_t(scene::MAX_JOURNAL_BYTES) + 65536);
  close(fd);
}

TEST(HiddenNames, AreKnownByTheirFormAlone) {
  struct Case {
    std::string file;
    Kind kind;
    std::string tag, name;
  };
  // In ".out.obj.tmp-XXXXXX" the six X's start at 13, after the dot, seven characters of name and
  // ".tmp-". The second case fits two forms, and the temporary ending wins over the staged
  // beginning: the result has no tag, and its name is the whole staged name without the leading
  // dot. The Kind::None cases each break one form, for example by a tag of the wrong length, a
  // hyphen inside the random part, or a missing name.
  const Case cases[] = {
      {scene::temporaryTemplate("out.obj").replace(13, 6, "a1B2c3"), Kind::Temporary, "", "out.obj"},
      {".skelvane-new-a1B2c3-out.obj.tmp-Zz9yY8", Kind::Temporary, "", "skelvane-new-a1B2c3-out.obj"},
      {scene::stagedName("a1B2c3", "out_0001.obj"), Kind::Staged, "a1B2c3", "out_0001.obj"},
      {scene::previousName("a1B2c3", "my file.obj"), Kind::Previous, "a1B2c3", "my file.obj"},
      {scene::journalName("a1B2c3"), Kind::Journal, "a1B2c3", ""},
      {scene::lockName("out.obj"), Kind::Lock, "", "out.obj"},
      {"out.obj", Kind::None, "", ""},
      {".out.obj.tmp-short", Kind::None, "", ""},
      {".out.obj.tmp-ab-def", Kind::None, "", ""},
      {".tmp-abcdef", Kind::None, "", ""},
      {".skelvane-new-abc-out.obj", Kind::None, "", ""},
      {".skelvane-new-a1B2c3-", Kind::None, "", ""},
      {".skelvane-old-a1B2c3out.obj", Kind::None, "", ""},
      {".skelvane-journal-a1B2c3d", Kind::None, "", ""},
      {".skelvane-lock-", Kind::None, "", ""},
      {".skelvane-12345-0-out.obj", Kind::None, "", ""},
  };
  for (const Case& c : cases) {
    const HiddenName h = scene::classifyHidden(c.file);
    EXPECT_EQ(h.kind, c.kind) << c.file;
    EXPECT_EQ(h.tag, c.tag) << c.file;
    EXPECT_EQ(h.name, c.name) << c.file;
  }
  // The template is the journal's name with six X's where the tag goes, so a name made from it by
  // replacing them is again known as a journal.
  EXPECT_EQ(scene::journalTemplate(), scene::journalName("XXXXXX"));
  // An empty folder adds no slash; "/a.obj" would point to the root of the file system.
  EXPECT_EQ(scene::inFolder("", "a.obj"), "a.obj");
  EXPECT_EQ(scene::inFolder("out", "a.obj"), "out/a.obj");
}

}  // namespace
