#pragma once
// The vertex loops' parallelism. The plug-in reads no settings of its own:
// the host limits the threads through tbb::global_control, and a limit of one
// thread runs every loop here in order on the calling thread, without TBB.
#include <cstddef>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

namespace skelvane {

// How many pieces may run at once: 1 when the host allows a single thread.
int parallelSlots();

// Has the thread pool start the threads it may use, so that they exist
// before the first evaluation asks for them rather than during it. The first
// call only; it waits a few milliseconds at most.
void startThreads();

// body(first, last, slot) over pieces of [0, count) of about grain items;
// slot, below parallelSlots(), differs between pieces running at the same
// time. Which items share a piece varies between runs, so a body must give
// each item a result that does not depend on its piece.
template <class Body>
void forEachPiece(size_t count, size_t grain, const Body& body) {
  if (count == 0) return;
  if (count <= grain || parallelSlots() <= 1) {
    body(size_t(0), count, 0);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<size_t>(0, count, grain), [&](const tbb::blocked_range<size_t>& r) {
    body(r.begin(), r.end(), tbb::this_task_arena::current_thread_index());
  });
}

}  // namespace skelvane
