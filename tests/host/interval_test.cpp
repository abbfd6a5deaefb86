/*
 * Pins down the time interval's edge cases: the full range, a single instant, intersection and the
 * empty interval. Both ends belong to an interval, and the empty one has a fixed form that can be
 * compared with ==.
 */
#include "host/interval.h"

#include <gtest/gtest.h>

namespace {

TEST(Interval, ForeverSpansTheWholeSignedRange) {
  EXPECT_EQ(uint32_t(FOREVER.Start()), 0x80000000u);
  EXPECT_EQ(uint32_t(FOREVER.End()), 0x7FFFFFFFu);
  EXPECT_TRUE(FOREVER.InInterval(0));
  EXPECT_TRUE(FOREVER.InInterval(TIME_NEGINFINITY + 1));
  EXPECT_TRUE(FOREVER.InInterval(TIME_POSINFINITY));
}

TEST(Interval, InstantContainsOnlyItsTime) {
  Interval i;
  i.SetInstant(480);
  EXPECT_TRUE(i.InInterval(480));
  EXPECT_FALSE(i.InInterval(479));
  EXPECT_FALSE(i.InInterval(481));
}

TEST(Interval, NarrowingIsIntersection) {
  // Intervals that share just time 100 leave the instant 100..100; starting one later, at 101,
  // leaves nothing. NEVER stays empty even against FOREVER.
  struct Case { Interval a, b, expect; } cases[] = {
      {FOREVER, Interval(0, 100), Interval(0, 100)},
      {Interval(0, 100), Interval(50, 200), Interval(50, 100)},
      {Interval(0, 100), Interval(100, 100), Interval(100, 100)},
      {Interval(0, 100), Interval(101, 200), NEVER},
      {NEVER, FOREVER, NEVER},
  };
  for (const Case& c : cases) {
    Interval r = c.a;
    r &= c.b;
    EXPECT_EQ(r, c.expect) << c.a.Start() << ".." << c.a.End() << " & " << c.b.Start() << ".." << c.b.End();
  }
}

TEST(Interval, EmptyHasBothEndsAtTheSmallestTimeAndContainsNothing) {
  Interval e;
  e.SetEmpty();
  EXPECT_EQ(e.Start(), TIME_NEGINFINITY);
  EXPECT_EQ(e.End(), TIME_NEGINFINITY);
  EXPECT_TRUE(e.Empty());
  EXPECT_FALSE(e.InInterval(TIME_NEGINFINITY));
}

}  // namespace
