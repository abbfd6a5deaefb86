/*
 * Replaces the C allocation functions and operator new so that a test can count heap requests,
 * refuse a chosen one and find blocks left behind. Each request passes admit, which records it and
 * decides; a granted block enters an address set through handedOut and leaves it through returned.
 * The state is global: constructing an AllocationWatch resets it and ties it to the calling
 * thread, so watches must not overlap. With an address or memory sanitizer the replacements are
 * compiled out and available() returns false.
 */
#include "support/allocation_watch.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <new>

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
// admit grants sizes below this, so SIZE_MAX refuses nothing but a request of SIZE_MAX itself.
std::atomic<size_t> refusalSize{SIZE_MAX};

// The watch's thread, and its counted requests.
std::atomic<pthread_t> watchThread{};
std::atomic<size_t> countedRequests{0};
std::atomic<size_t> failingRequest{0};  // 0: none armed
std::atomic<size_t> refusedSize{0};
std::atomic<bool> refusalHappened{false};

// The blocks handed out on the watch's thread: an open-addressing set of
// addresses, linear probing, deleted by shifting back so that no tombstones
// fill it. Allocation functions cannot allocate, hence the fixed size.
constexpr size_t BLOCK_SLOTS = size_t(1) << 18;
void* liveBlocks[BLOCK_SLOTS];
size_t liveCount = 0;
size_t untracked = 0;  // blocks the full set could not hold; they count as outstanding
std::atomic_flag blocksLock = ATOMIC_FLAG_INIT;

struct BlocksGuard {
  BlocksGuard() {
    while (blocksLock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~BlocksGuard() { blocksLock.clear(std::memory_order_release); }
};

// Neighbouring blocks land far apart: address 0x10 maps to slot 162837 and 0x20 to slot 63530.
size_t slotOf(void* p) { return (reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull % BLOCK_SLOTS; }

void addBlock(void* p) {
  BlocksGuard guard;
  // Capping the set below half full guarantees an empty slot, which is what ends every probe loop.
  if (liveCount + 1 >= BLOCK_SLOTS / 2) {
    ++untracked;
    return;
  }
  size_t i = slotOf(p);
  while (liveBlocks[i]) i = (i + 1) % BLOCK_SLOTS;
  liveBlocks[i] = p;
  ++liveCount;
}

void removeBlock(void* p) {
  BlocksGuard guard;
  size_t i = slotOf(p);
  while (liveBlocks[i] && liveBlocks[i] != p) i = (i + 1) % BLOCK_SLOTS;
  // Not in the set: for example a block handed out before the watch began or on another thread.
  if (!liveBlocks[i]) return;
  liveBlocks[i] = nullptr;
  --liveCount;
  // Entries after the hole that could not live where they are without it move back.
  for (size_t j = (i + 1) % BLOCK_SLOTS; liveBlocks[j]; j = (j + 1) % BLOCK_SLOTS) {
    const size_t home = slotOf(liveBlocks[j]);
    // An entry may fill the hole unless its home lies after i and up to j, going round the end.
    // With the hole at 5 and an entry at 6, home 4 moves back but home 6 stays, since a search
    // from 6 would never reach 5.
    const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
    if (!movable) continue;
    liveBlocks[i] = liveBlocks[j];
    liveBlocks[j] = nullptr;
    i = j;
  }
}

void clearBlocks() {
  BlocksGuard guard;
  for (void*& p : liveBlocks) p = nullptr;
  liveCount = 0;
  untracked = 0;
}

// A depth rather than a flag, so that Asides can nest.
std::atomic<int> asideDepth{0};

bool onWatchThread() {
  return watching.load(std::memory_order_relaxed) && asideDepth.load(std::memory_order_relaxed) == 0 &&
         pthread_equal(pthread_self(), watchThread.load());
}

// Notes a request; false when it is to be refused. counted: the caller sees a
// failure as none.
bool admit(size_t n, bool counted) {
  if (!watching.load(std::memory_order_relaxed)) return true;
  requestCount.fetch_add(1, std::memory_order_relaxed);
  size_t seen = largestRequest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once this size is stored or another thread
  // has stored one at least as large.
  while (n > seen && !largestRequest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
  if (counted && onWatchThread()) {
    // Numbers start at 1, so a failingRequest of 0 matches none.
    const size_t number = countedRequests.fetch_add(1, std::memory_order_relaxed) + 1;
    if (number == failingRequest.load(std::memory_order_relaxed)) {
      refusedSize.store(n);
      refusalHappened.store(true);
      return false;
    }
  }
  // Unlike the numbered refusal, this limit applies on every thread and inside an Aside.
  return n < refusalSize.load(std::memory_order_relaxed);
}

void* handedOut(void* p) {
  if (p && onWatchThread()) addBlock(p);
  return p;
}

void returned(void* p) {
  // Unlike adding, removal happens on any thread and inside an Aside, so a tracked block freed
  // there is not reported as left.
  if (p && watching.load(std::memory_order_relaxed)) removeBlock(p);
}

}  // namespace

#ifndef SKELVANE_SANITIZED_ALLOCATOR
extern "C" {
// The C library's own entry points; calling malloc from its replacement would recurse.
void* __libc_malloc(size_t n);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t n);
void __libc_free(void* p);

void* malloc(size_t n) noexcept { return admit(n, true) ? handedOut(__libc_malloc(n)) : nullptr; }

void* calloc(size_t n, size_t size) noexcept {
  size_t total = 0;
  // An overflowing product counts as SIZE_MAX, which admit refuses while watching; otherwise the
  // library receives both factors and checks them itself.
  const bool fits = admit(__builtin_mul_overflow(n, size, &total) ? SIZE_MAX : total, true);
  return fits ? handedOut(__libc_calloc(n, size)) : nullptr;
}

void* realloc(void* p, size_t n) noexcept {
  // On refusal the old block stays valid and tracked, as realloc promises.
  if (!admit(n, true)) return nullptr;
  void* moved = __libc_realloc(p, n);
  // A failed request leaves the block as it was.
  if (!moved && n != 0) return nullptr;
  // A block that moved, or was freed by a request of 0 bytes, is gone.
  if (moved != p || n == 0) returned(p);
  return moved != p ? handedOut(moved) : moved;
}

void free(void* p) noexcept {
  // Removed before it is released: afterwards another thread could receive the same address, and a
  // late removal would drop the new entry.
  returned(p);
  __libc_free(p);
}
}

namespace {

void* throwingNew(size_t n) {
  if (n == 0) n = 1;
  for (;;) {
    // Passed as uncounted because failure here throws; such a request takes no number, and only
    // the size limit can refuse it.
    if (admit(n, false))
      if (void* p = handedOut(__libc_malloc(n))) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    // The handler may free memory or install another one; the loop retries until a request
    // succeeds, the handler throws or none is left.
    handler();
  }
}

void* nothrowNew(size_t n) noexcept {
  if (n == 0) n = 1;
  return admit(n, true) ? handedOut(__libc_malloc(n)) : nullptr;
}

}  // namespace

void* operator new(size_t n) { return throwingNew(n); }
void* operator new[](size_t n) { return throwingNew(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return nothrowNew(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return nothrowNew(n); }
#endif

AllocationWatch::AllocationWatch() {
  largestRequest.store(0);
  requestCount.store(0);
  refusalSize.store(SIZE_MAX);
  countedRequests.store(0);
  failingRequest.store(0);
  refusedSize.store(0);
  refusalHappened.store(false);
  clearBlocks();
  watchThread.store(pthread_self());
  // Switched on last, so that no request is recorded against half-reset state.
  watching.store(true);
}

AllocationWatch::~AllocationWatch() {
  watching.store(false);
  refusalSize.store(SIZE_MAX);
  failingRequest.store(0);
}

size_t AllocationWatch::largest() const { return largestRequest.load(); }
size_t AllocationWatch::requests() const { return requestCount.load(); }
void AllocationWatch::refuseFrom(size_t bytes) { refusalSize.store(bytes); }

void AllocationWatch::startCounting() { countedRequests.store(0); }
size_t AllocationWatch::counted() const { return countedRequests.load(); }

void AllocationWatch::failCounted(size_t n) {
  refusalHappened.store(false);
  refusedSize.store(0);
  countedRequests.store(0);
  // Numbering restarts from here: with n = 3 the third counted request fails, and the fourth goes
  // through because the count has moved on.
  failingRequest.store(n);
}

bool AllocationWatch::failureHappened() const { return refusalHappened.load(); }
size_t AllocationWatch::failedSize() const { return refusedSize.load(); }

size_t AllocationWatch::outstanding() const {
  BlocksGuard guard;
  return liveCount + untracked;
}

AllocationWatch::Aside::Aside() { asideDepth.fetch_add(1); }
AllocationWatch::Aside::~Aside() { asideDepth.fetch_sub(1); }

bool AllocationWatch::available() {
#ifdef SKELVANE_SANITIZED_ALLOCATOR
  return false;
#else
  return true;
#endif
}
