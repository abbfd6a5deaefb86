// Frame ranges as typed: whole numbers, or the key times `skelvane info`
// prints, widened outward to whole frames; and the warning for a range that
// reaches beyond the scene's keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "cli/frame_range.h"
#include "cli/program.h"

namespace clitest {
namespace {

using cli::FrameRange;
using cli::MAX_FRAME;
using cli::parseRange;
using testing::HasSubstr;
using testing::IsEmpty;

// The tables below build their texts from this, so it has to stand above them: globals of one file
// are initialised from top to bottom. Taking it from MAX_FRAME keeps the limit cases at the limit
// if it changes.
const std::string MAX = std::to_string(MAX_FRAME);

struct Parsed {
  std::string text;
  int first, last;
};

// The first frame is rounded down and the last up, for negative numbers too: -10.25--5.75 becomes
// -11 to -5. A minus is a sign at the start of a number and the separator after one. Decimals that
// are all zero, as in 2.0-3.000, widen nothing.
const Parsed PARSED[] = {
    {"0-20", 0, 20},
    {"7-7", 7, 7},
    {"-5-10", -5, 10},
    {"-10--5", -10, -5},
    {"1.25-30", 1, 30},
    {"0-46.8", 0, 47},
    {"1.25-46.8", 1, 47},
    {"3.5-3.5", 3, 4},
    {"2.0-3.000", 2, 3},
    {"0.000000001-0.999999999", 0, 1},
    {"-0.5-0", -1, 0},
    {"-1.5-2.5", -2, 3},
    {"-10.25--5.75", -11, -5},
    {"-7.00625--7.00625", -8, -7},
    {"-" + MAX + "-" + MAX, -MAX_FRAME, MAX_FRAME},
    {MAX + ".0-" + MAX, MAX_FRAME, MAX_FRAME},
};

TEST(FrameRange, FractionsWidenTheRangeOutwardAndWholeNumbersStayAsTheyAre) {
  for (const Parsed& c : PARSED) {
    const std::optional<FrameRange> r = parseRange(c.text);
    // The assertion has to stop the test here, as the lines below read through the optional.
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r->first, c.first) << c.text;
    EXPECT_EQ(r->last, c.last) << c.text;
    EXPECT_THAT(cli::rangeProblem(c.text), IsEmpty()) << c.text;
  }
}

// Order and limits are judged on the numbers as typed, before widening. Half a frame beyond the
// largest one is refused because rounding outward would carry it past the limit.
const std::string REFUSED[] = {
    "",
    "5-2",
    "1.5-1.25",  // A above B, though the rounded frames would not be
    "-5--10",
    "1..3",
    "1.-3",
    ".5-3",
    "1.2.3-4",
    "1,5-3",
    "1e2-300",
    "+1-3",
    "1-",
    "-3",
    " 1-3",
    "1 - 3",
    "1.0000000001-2",  // ten decimals
    "0-1234567890",    // ten digits
    "0-100000000",
    "0-" + MAX + ".5",
    "-" + MAX + ".5-0",
    "0-" + std::to_string(MAX_FRAME + 1),
};

TEST(FrameRange, RefusedTextsGetTheSentenceNamingTheLimits) {
  for (const std::string& text : REFUSED) {
    EXPECT_FALSE(parseRange(text)) << text;
    EXPECT_EQ(cli::rangeProblem(text), "'" + text + "' is no range A-B with A <= B, both from -" + MAX + " to " + MAX +
                                           ", whole or with up to nine decimals (1.25-30)");
  }
}

TEST(FrameRange, DeformAndBenchTakeTheSameFractionalRange) {
  Workspace ws;
  // Frames 1.25-3.5 widen to 1 to 4. With --node Body there is one file a frame, so the four names
  // show the range that deform really used, while bench reports its own in the JSON.
  const Outcome deform = ws.run("deform " + q(data("cli_swing.json")) + " --node Body --frames 1.25-3.5 -o f.obj");
  ASSERT_EQ(deform.code, 0) << deform.err;
  EXPECT_THAT(ws.entries(), testing::UnorderedElementsAre("f_0001.obj", "f_0002.obj", "f_0003.obj", "f_0004.obj"));
  const Outcome bench = ws.run("bench " + q(data("cli_swing.json")) + " --frames 1.25-3.5 --json");
  ASSERT_EQ(bench.code, 0) << bench.err;
  const nlohmann::json figures = nlohmann::json::parse(bench.out);
  EXPECT_EQ(figures.at("firstFrame"), 1);
  EXPECT_EQ(figures.at("lastFrame"), 4);
  for (const char* command : {"deform", "bench"}) {
    const Outcome refused = ws.run(std::string(command) + " " + q(data("cli_swing.json")) + " --frames 2.5-1 -o g.obj");
    EXPECT_EQ(refused.code, 2) << command;
    EXPECT_THAT(refused.err, HasSubstr("--frames: '2.5-1' is no range")) << command;
  }
}

// cli_swing.json's keys lie at frames 0, 10 and 20.
struct Beyond {
  const char* range;
  const char* outside;  // what the warning says lies outside; none inside the keys
};

// A range can reach out on either side or both, and one lone frame takes "frame" and "lies".
// 0.5-19.5 widens to exactly 0 to 20, which still lies within the keys and gives no warning.
const Beyond BEYOND[] = {
    {"-2-22", "frames -2 to -1 and 21 to 22 lie"},
    {"21-25", "frames 21 to 25 lie"},
    {"-1-20", "frame -1 lies"},
    {"-3-0", "frames -3 to -1 lie"},
    {"-1-21", "frames -1 and 21 lie"},
    {"0-20", nullptr},
    {"0.5-19.5", nullptr},
    {"5-12", nullptr},
};

TEST(FrameRange, ARangeBeyondTheKeysIsDoneWithOneWarningLine) {
  const std::string scene = data("cli_swing.json");
  for (const Beyond& c : BEYOND) {
    SCOPED_TRACE(c.range);
    // Read without a check, so each range in the table must be one that parses.
    const FrameRange range = *parseRange(c.range);
    // A new workspace for each range, so that the entries counted below come from this run alone.
    // Frames outside the keys are baked as well: -2-22 must give 25 files.
    Workspace ws;
    const Outcome deform = ws.run("deform " + q(scene) + " --node Body --frames " + c.range + " -o d.obj");
    ASSERT_EQ(deform.code, 0) << deform.err;
    EXPECT_EQ(ws.entries().size(), size_t(range.last - range.first + 1));
    const Outcome bench = ws.run("bench " + q(scene) + " --frames " + c.range + " --json");
    ASSERT_EQ(bench.code, 0) << bench.err;
    for (const Outcome& r : {deform, bench}) {
      if (!c.outside) {
        EXPECT_THAT(r.err, IsEmpty());
        continue;
      }
      // Comparing the whole error output, not a part of it, also rules out a second warning.
      EXPECT_EQ(r.err,
                "warning: scene '" + scene + "': " + c.outside + " outside the keys, which span frames 0 to 20\n");
    }
  }
}

TEST(FrameRange, NoWarningWithoutKeysOrForTheDefaultRange) {
  Workspace ws;
  // Prop's scene has no keys to reach beyond, so -5 to 5 gives its 11 files silently. The second
  // run leaves out --frames, and the range deform then picks for itself must not be warned about.
  const Outcome unkeyed = ws.run("deform " + q(data("cli_rig.json")) + " --node Prop --frames -5-5 -o p.obj");
  ASSERT_EQ(unkeyed.code, 0) << unkeyed.err;
  EXPECT_THAT(unkeyed.err, IsEmpty());
  EXPECT_EQ(ws.entries().size(), 11u);
  const Outcome keyed = ws.run("deform " + q(data("cli_swing.json")) + " -o k.obj");
  ASSERT_EQ(keyed.code, 0) << keyed.err;
  EXPECT_THAT(keyed.err, IsEmpty());
}

}  // namespace
}  // namespace clitest
