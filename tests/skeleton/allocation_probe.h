#pragma once
// Watches the sizes of the blocks requested from malloc, calloc and realloc
// (operator new included) while a probe is alive. The test binary supplies
// those three functions itself and forwards them to the C library.
#include <cstddef>

class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  // The largest single request since the probe began.
  size_t largest() const;
  // False in builds whose sanitizer owns the allocator; tests then skip.
  static bool available();
};
