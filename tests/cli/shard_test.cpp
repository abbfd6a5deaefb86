// The split of a range into shares, and the share a run is told to do:
// K/N on the command line or through the environment of a job array.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/shard.h"
#include "support/environment_setting.h"

namespace {

using testing::HasSubstr;

// Walks the shares in index order, with next holding the end of the share before: a gap or an
// overlap shows at once as a begin that differs from next. Zero items and more shares than items
// go through the same checks.
TEST(Shard, SharesAreContiguousCoverTheRangeOnceAndDifferByAtMostOne) {
  for (size_t items : {0, 1, 2, 3, 7, 40, 41, 100, 1001})
    for (int count : {1, 2, 3, 4, 5, 8, 40, 64, 1000}) {
      // These starting values let the first share set both extremes. Each count is at least 1, so
      // the loop always runs and largest - smallest cannot wrap below zero.
      size_t next = 0, smallest = SIZE_MAX, largest = 0;
      for (int k = 0; k < count; ++k) {
        const cli::Share s = cli::shareOf(items, {k, count});
        ASSERT_EQ(s.begin, next) << items << " items, share " << k << "/" << count;
        ASSERT_LE(s.begin, s.end);
        smallest = std::min(smallest, s.end - s.begin);
        largest = std::max(largest, s.end - s.begin);
        next = s.end;
      }
      // Checking begins alone would not notice items left over after the last share.
      EXPECT_EQ(next, items) << items << " items in " << count;
      EXPECT_LE(largest - smallest, 1u) << items << " items in " << count;
    }
}

TEST(Shard, KnownSplits) {
  struct Case {
    size_t items;
    int index, count;
    size_t begin, end;
  };
  // The expected bounds are items * k / count rounded down, for k and k + 1: 21 items in 4 are cut
  // at 0, 5, 10, 15 and 21, so share 3 holds 6 items and the others 5. For 3 items in 5, share 0
  // runs from 0 to 3 / 5 = 0 and is empty.
  const Case cases[] = {
      {40, 0, 4, 0, 10},   {40, 3, 4, 30, 40},  // even
      {21, 0, 4, 0, 5},    {21, 3, 4, 15, 21},  // uneven: the larger share last
      {3, 0, 5, 0, 0},     {3, 1, 5, 0, 1},     {3, 4, 5, 2, 3},  // more shares than frames
      {1, 0, 1, 0, 1},
      // The largest range and the most shares stay within 64 bits.
      {26843545, 999'999, 1'000'000, 26843518, 26843545},
  };
  for (const Case& c : cases) {
    const cli::Share s = cli::shareOf(c.items, {c.index, c.count});
    EXPECT_EQ(s.begin, c.begin) << c.items << " " << c.index << "/" << c.count;
    EXPECT_EQ(s.end, c.end) << c.items << " " << c.index << "/" << c.count;
  }
}

TEST(Shard, ParsesKOfNAndRefusesEveryOtherForm) {
  std::string error;
  const std::optional<cli::Shard> s = cli::parseShard("2/7", error);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->index, 2);
  EXPECT_EQ(s->count, 7);
  // The largest count accepted, with its last index; 0/1000001 below is one share too many.
  ASSERT_TRUE(cli::parseShard("999999/1000000", error));
  for (const char* bad : {"3/3", "-1/2", "1/0", "0/0", "x/y", "1/2/3", "", "/", "1/", "/2", " 1/2", "1/2 ", "+1/2",
                          "0/1000001", "1.5/2", "0x1/2", "12345678/99999999", "1\n/2"}) {
    // Cleared on each round, so that a message left by the previous text cannot pass for this
    // one's.
    error.clear();
    EXPECT_FALSE(cli::parseShard(bad, error)) << bad;
    EXPECT_THAT(error, HasSubstr("is no share K/N")) << bad;
  }
  // The newline must come out as a backslash and an n, which keeps the message on one line.
  cli::parseShard("1\n/2", error);
  EXPECT_THAT(error, HasSubstr("'1\\n/2'"));
}

TEST(Shard, TheEnvironmentNamesTheShareOrSaysWhatIsWrong) {
  std::string error;
  {
    EnvironmentSetting k("SLURM_ARRAY_TASK_ID", "3"), n("SLURM_ARRAY_TASK_COUNT", "4");
    const std::optional<cli::Shard> s = cli::shardFromEnvironment("SLURM_ARRAY_TASK_ID/SLURM_ARRAY_TASK_COUNT", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->index, 3);
    EXPECT_EQ(s->count, 4);
  }
  {
    // Only the count is missing here, and the message has to name that variable and not the index.
    EnvironmentSetting k("SV_TASK", "7"), n("SV_TASKS", std::nullopt);
    EXPECT_FALSE(cli::shardFromEnvironment("SV_TASK/SV_TASKS", error));
    EXPECT_THAT(error, HasSubstr("'SV_TASKS' is not set"));
  }
  struct Case {
    const char *index, *count;
  };
  // In order: an index equal to the count, an index that is no number, a negative count, an empty
  // index, an index beyond 32 bits, and a count with a terminal escape in it.
  for (const Case& c : {Case{"4", "4"}, Case{"abc", "4"}, Case{"1", "-2"}, Case{"", "4"}, Case{"99999999999", "4"},
                        Case{"1", "4\x1b[2J"}}) {
    EnvironmentSetting k("SV_TASK", c.index), n("SV_TASKS", c.count);
    error.clear();
    EXPECT_FALSE(cli::shardFromEnvironment("SV_TASK/SV_TASKS", error)) << c.index << "/" << c.count;
    EXPECT_THAT(error, HasSubstr("SV_TASK is '" + std::string(c.index) + "'"));
    // Matters for the last case, whose count holds a raw escape byte that must not reach the
    // terminal.
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
  }
  for (const char* names : {"SV_TASK", "/SV_TASKS", "SV_TASK/", "A/B/C"}) {
    EXPECT_FALSE(cli::shardFromEnvironment(names, error)) << names;
    EXPECT_THAT(error, HasSubstr("names no two environment variables")) << names;
  }
}

}  // namespace
