/*
 * Replaces the C allocation functions in builds without a sanitizer, so that requests made while a
 * probe is alive update one process-wide atomic maximum. Constructing a probe clears the maximum
 * before it turns watching on, and destroying it turns watching off. That state is shared, so a
 * second probe would reset the first one's figure.
 */
#include "allocation_probe.h"

#include <atomic>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define SKELVANE_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SKELVANE_SANITIZED_ALLOCATOR 1
#endif

namespace {

std::atomic<bool> watching{false};
std::atomic<size_t> largestRequest{0};

void note(size_t n) {
  if (!watching.load(std::memory_order_relaxed)) return;
  size_t seen = largestRequest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once the stored size is at least n.
  while (n > seen && !largestRequest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
}

}  // namespace

#ifndef SKELVANE_SANITIZED_ALLOCATOR
extern "C" {
void* __libc_malloc(size_t n);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t n);

void* malloc(size_t n) noexcept {
  note(n);
  return __libc_malloc(n);
}

void* calloc(size_t n, size_t size) noexcept {
  size_t total = 0;
  // An overflowing product is noted as SIZE_MAX, not as its small wrapped value.
  note(__builtin_mul_overflow(n, size, &total) ? SIZE_MAX : total);
  return __libc_calloc(n, size);
}

void* realloc(void* p, size_t n) noexcept {
  note(n);
  return __libc_realloc(p, n);
}
}
#endif

AllocationProbe::AllocationProbe() {
  largestRequest.store(0);
  watching.store(true);
}

AllocationProbe::~AllocationProbe() { watching.store(false); }

size_t AllocationProbe::largest() const { return largestRequest.load(); }

bool AllocationProbe::available() {
#ifdef SKELVANE_SANITIZED_ALLOCATOR
  return false;
#else
  return true;
#endif
}
