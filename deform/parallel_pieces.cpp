#include "deform/parallel_pieces.h"

#include <tbb/global_control.h>

namespace skelvane {

int parallelSlots() {
  if (tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism) <= 1) return 1;
  const int n = tbb::this_task_arena::max_concurrency();
  return n < 1 ? 1 : n;
}

}  // namespace skelvane
