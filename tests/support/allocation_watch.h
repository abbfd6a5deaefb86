#pragma once
// Watches the blocks requested from malloc, calloc and realloc (operator new
// included) while a watch is alive, and can make large requests fail. The test
// binary supplies those three functions itself and forwards them to the C
// library.
#include <cstddef>

class AllocationWatch {
 public:
  AllocationWatch();
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // The largest single request since the watch began.
  size_t largest() const;
  // The number of requests since the watch began.
  size_t requests() const;
  // From now on, requests of at least bytes are refused.
  void refuseFrom(size_t bytes);
  // False in builds whose sanitizer owns the allocator; tests then skip.
  static bool available();
};
