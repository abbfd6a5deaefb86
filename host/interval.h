/*
 * Represents a span of times that is narrowed step by step: begin with FOREVER and intersect it
 * with further spans by &=. Once the result is empty it stays empty under more narrowing, because
 * one reserved pair of ends marks emptiness and is checked first.
 */
#pragma once
// Validity interval of host times; both ends inclusive.
#include <algorithm>

#include "host/types.h"

class Interval {
 public:
  constexpr Interval() = default;
  constexpr Interval(TimeValue s, TimeValue e) : start_(s), end_(e) {}

  constexpr TimeValue Start() const { return start_; }
  constexpr TimeValue End() const { return end_; }
  constexpr void Set(TimeValue s, TimeValue e) { start_ = s; end_ = e; }
  constexpr void SetInfinite() { Set(TIME_NEGINFINITY, TIME_POSINFINITY); }
  // The empty interval: both ends at the smallest time.
  constexpr void SetEmpty() { Set(TIME_NEGINFINITY, TIME_NEGINFINITY); }
  constexpr void SetInstant(TimeValue t) { Set(t, t); }

  // Only this pair counts as empty; reversed ends passed to Set do not, though InInterval still
  // rejects every time for them.
  constexpr bool Empty() const { return start_ == TIME_NEGINFINITY && end_ == TIME_NEGINFINITY; }
  constexpr bool InInterval(TimeValue t) const { return !Empty() && start_ <= t && t <= end_; }

  // Narrowing: the intersection of the two intervals (empty when disjoint).
  constexpr Interval& operator&=(const Interval& o) {
    if (Empty() || o.Empty()) {
      SetEmpty();
      return *this;
    }
    TimeValue s = std::max(start_, o.start_), e = std::min(end_, o.end_);
    // [0, 100] and [50, 200] give [50, 100]; [0, 10] and [20, 30] give s = 20 > e = 10, hence
    // empty.
    if (s > e) SetEmpty(); else Set(s, e);
    return *this;
  }
  constexpr Interval operator&(const Interval& o) const { Interval r = *this; r &= o; return r; }
  constexpr bool operator==(const Interval&) const = default;

 private:
  TimeValue start_ = TIME_NEGINFINITY;
  TimeValue end_ = TIME_NEGINFINITY;
};

constexpr Interval FOREVER(TIME_NEGINFINITY, TIME_POSINFINITY);
constexpr Interval NEVER(TIME_NEGINFINITY, TIME_NEGINFINITY);
