#include "support/allocation_watch.h"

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
std::atomic<size_t> requestCount{0};
std::atomic<size_t> refusalSize{SIZE_MAX};

// Notes a request; false when it is to be refused.
bool admit(size_t n) {
  if (!watching.load(std::memory_order_relaxed)) return true;
  requestCount.fetch_add(1, std::memory_order_relaxed);
  size_t seen = largestRequest.load(std::memory_order_relaxed);
  while (n > seen && !largestRequest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
  return n < refusalSize.load(std::memory_order_relaxed);
}

}  // namespace

#ifndef SKELVANE_SANITIZED_ALLOCATOR
extern "C" {
void* __libc_malloc(size_t n);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t n);

void* malloc(size_t n) noexcept { return admit(n) ? __libc_malloc(n) : nullptr; }

void* calloc(size_t n, size_t size) noexcept {
  size_t total = 0;
  return admit(__builtin_mul_overflow(n, size, &total) ? SIZE_MAX : total) ? __libc_calloc(n, size) : nullptr;
}

void* realloc(void* p, size_t n) noexcept { return admit(n) ? __libc_realloc(p, n) : nullptr; }
}
#endif

AllocationWatch::AllocationWatch() {
  largestRequest.store(0);
  requestCount.store(0);
  refusalSize.store(SIZE_MAX);
  watching.store(true);
}

AllocationWatch::~AllocationWatch() {
  watching.store(false);
  refusalSize.store(SIZE_MAX);
}

size_t AllocationWatch::largest() const { return largestRequest.load(); }
size_t AllocationWatch::requests() const { return requestCount.load(); }
void AllocationWatch::refuseFrom(size_t bytes) { refusalSize.store(bytes); }

bool AllocationWatch::available() {
#ifdef SKELVANE_SANITIZED_ALLOCATOR
  return false;
#else
  return true;
#endif
}
