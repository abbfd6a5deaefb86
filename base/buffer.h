#pragma once
// An owned array whose allocation may fail: tryAllocate comes back false and
// leaves the buffer empty instead of throwing, so that every caller decides
// what a refused request means. It holds plain records, or records that own
// buffers of their own: those start as their defaults, are destroyed with the
// buffer and are neither resized nor copied.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace skelvane {

template <class T>
class Buffer {
  static constexpr bool PLAIN = std::is_trivially_copyable_v<T>;
  static_assert(PLAIN || std::is_nothrow_default_constructible_v<T>, "a buffer holds records");

 public:
  Buffer() = default;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  Buffer(Buffer&& other) noexcept : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  Buffer& operator=(Buffer&& other) noexcept {
    if (this != &other) {
      reset();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }
  ~Buffer() { reset(); }

  // n elements, zero-filled when zeroed; false, with the buffer empty, when
  // the memory was not had. The previous contents are released either way.
  // A request for none succeeds with an empty buffer.
  bool tryAllocate(size_t n, bool zeroed = false) {
    reset();
    if (n == 0) return true;
    if (n > SIZE_MAX / sizeof(T)) return false;
    void* p = zeroed ? std::calloc(n, sizeof(T)) : std::malloc(n * sizeof(T));
    if (!p) return false;
    data_ = static_cast<T*>(p);
    if constexpr (!PLAIN)
      for (size_t i = 0; i < n; ++i) new (data_ + i) T();
    size_ = n;
    return true;
  }

  // n elements: the present ones when the buffer holds that many already,
  // else as tryAllocate gives them. For storage reused from one use to the
  // next, whose contents each use writes before it reads them.
  bool trySize(size_t n, bool zeroed = false) { return size_ == n || tryAllocate(n, zeroed); }

  // Resizes to n elements keeping the first min(n, size) of them; false, with
  // the buffer unchanged, when the memory was not had.
  bool tryResize(size_t n)
    requires PLAIN
  {
    if (n == 0) {
      reset();
      return true;
    }
    if (n > SIZE_MAX / sizeof(T)) return false;
    void* p = std::realloc(data_, n * sizeof(T));
    if (!p) return false;
    data_ = static_cast<T*>(p);
    size_ = n;
    return true;
  }

  // A copy of other's elements; false, with this buffer empty, when the
  // memory was not had.
  bool tryCopy(const Buffer& other)
    requires PLAIN
  {
    return tryCopy(other.data_, other.size_);
  }
  bool tryCopy(const T* from, size_t n)
    requires PLAIN
  {
    if (!tryAllocate(n)) return false;
    if (n > 0) std::memcpy(data_, from, n * sizeof(T));
    return true;
  }

  void reset() {
    if constexpr (!PLAIN)
      for (size_t i = 0; i < size_; ++i) data_[i].~T();
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
  }

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  T* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace skelvane
