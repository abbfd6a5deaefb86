#pragma once
// Walks a refused allocation over every counted heap request of a scenario:
// first counting them with nothing refused, then refusing each in turn, each
// time in a fresh World, and checking that no block is left behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/allocation_watch.h"

template <class World>
struct AllocationWalk {
  // Before the scenario, uncounted: prepare, which tests replace, then settle.
  std::function<void(World&)> prepare = [](World&) {};
  std::function<void(World&)> settle = [](World&) {};
  std::function<void(World&)> scenario;
  // After the scenario, with what it keeps aside from the watch; failedSize
  // is the refused request's size (0 when none was refused).
  std::function<void(World&, size_t failedSize)> look = [](World&, size_t) {};
  // Still counted, failing no more: what must work after any refusal.
  std::function<void(World&)> afterwards = [](World&) {};

  // One run with the n-th counted request refused (none for 0); counted, when
  // given, receives the scenario's counted requests, leaked the blocks left.
  // Whether the refusal happened.
  bool run(size_t n, size_t* counted, size_t& leaked) const {
    bool failed = false;
    AllocationWatch watch;
    {
      World world;
      prepare(world);
      settle(world);
      watch.failCounted(n);
      scenario(world);
      if (counted) *counted = watch.counted();
      failed = watch.failureHappened();
      const size_t size = watch.failedSize();
      watch.failCounted(0);
      {
        AllocationWatch::Aside aside;
        look(world, size);
      }
      afterwards(world);
    }
    leaked = watch.outstanding();
    return failed;
  }

  // Counts the scenario's requests, at least min, then refuses each in turn.
  void everyRequest(size_t min) const {
    size_t leaked = 0, count = 0;
    run(0, nullptr, leaked);  // settles what the binary allocates once for good
    {
      SCOPED_TRACE("nothing refused");
      run(0, &count, leaked);
      ASSERT_EQ(leaked, 0u);
    }
    ASSERT_GE(count, min);
    for (size_t n = 1; n <= count; ++n) {
      SCOPED_TRACE("request " + std::to_string(n) + " of " + std::to_string(count));
      EXPECT_TRUE(run(n, nullptr, leaked));
      EXPECT_EQ(leaked, 0u) << "blocks leaked";
    }
  }
};
