#include "deform/parallel_pieces.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include <tbb/global_control.h>

namespace skelvane {

namespace {

// Every piece waits until all have begun, so each needs a thread of its own;
// a pool that cannot have them all soon is left to start the rest later.
void startEvery(int slots) {
  std::atomic<int> begun{0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
  tbb::parallel_for(0, slots, 1, [&](int) {
    ++begun;
    while (begun.load() < slots && std::chrono::steady_clock::now() < until) {
    }
  });
}

}  // namespace

int parallelSlots() {
  if (tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism) <= 1) return 1;
  const int n = tbb::this_task_arena::max_concurrency();
  return n < 1 ? 1 : n;
}

void startThreads() {
  static std::once_flag once;
  std::call_once(once, [] {
    const int slots = parallelSlots();
    if (slots > 1) startEvery(slots);
  });
}

}  // namespace skelvane
