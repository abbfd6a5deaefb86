#pragma once
// Watches the blocks requested from malloc, calloc and realloc (operator new
// included) while a watch is alive, and can make large requests fail, or the
// n-th request a caller would see fail as none. The test binary supplies those
// functions, free and operator new itself and forwards them to the C library.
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

  // Counted requests are those whose failure the caller sees as none: malloc,
  // calloc, realloc and the nothrow forms of operator new, made on the thread
  // that made the watch. From now on they are counted, starting at 0.
  void startCounting();
  size_t counted() const;
  // Counting starts again, and the n-th counted request from now on (1: the
  // next one) is refused; every other request is served.
  void failCounted(size_t n);
  // Whether the refusal armed by failCounted has happened, and the size of
  // the request it refused.
  bool failureHappened() const;
  size_t failedSize() const;
  // Blocks handed out on the watch's thread while the watch was alive and not
  // freed since.
  size_t outstanding() const;

  // False in builds whose sanitizer owns the allocator; tests then skip.
  static bool available();

  // While one lives, the watch's thread makes no counted requests and its
  // blocks are not tracked: for what a test keeps of a run to look at later.
  class Aside {
   public:
    Aside();
    ~Aside();
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;
  };
};
