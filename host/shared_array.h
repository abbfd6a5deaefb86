#pragma once
// An array of plain records whose copies share one store until one of them
// is written: a mesh's evaluated copies keep the faces and points of the
// object they come from without copies of their own, which at a million
// vertices is 52 MB of new memory at every first evaluation. Reading never
// copies; any access that can write (the non-const operator[], data() and
// edit(), and the resizing members) first gives this array a store of its
// own when another array shares it. Iteration is read-only, so that a loop
// over a mesh that is not const does not copy its store. Like a std::vector,
// one array is not written from two threads at once.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class SharedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>, "plain records only");

 public:
  SharedArray() = default;
  SharedArray(const std::vector<T>& v) { assign(v.data(), v.size()); }
  SharedArray(std::initializer_list<T> items) { assign(items.begin(), items.size()); }

  size_t size() const { return store_ ? store_->size : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](size_t i) const { return store_->items[i]; }
  T& operator[](size_t i) { return own().items[i]; }
  const T& at(size_t i) const {
    if (i >= size()) throw std::out_of_range("SharedArray::at");
    return (*this)[i];
  }
  const T* data() const { return store_ ? store_->items : nullptr; }
  T* data() { return own().items; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }
  // The elements to change in place: this array's own store.
  std::span<T> edit() {
    Store& s = own();
    return {s.items, s.size};
  }
  // A vector of the elements: a copy, and so never made without asking.
  explicit operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

  SharedArray& operator=(const std::vector<T>& v) {
    assign(v.data(), v.size());
    return *this;
  }
  SharedArray& operator=(std::initializer_list<T> items) {
    assign(items.begin(), items.size());
    return *this;
  }
  void clear() { store_.reset(); }
  // New elements are value-initialised, as a vector's are.
  void resize(size_t n) {
    const size_t before = size();
    resizeForOverwrite(n);
    if (n > before) std::fill(store_->items + before, store_->items + n, T{});
  }
  // New elements are left unwritten, for a caller that writes every one:
  // their memory is not touched here.
  void resizeForOverwrite(size_t n) {
    Store& s = own();
    if (n > s.capacity) s.grow(n);
    s.size = n;
  }
  void reserve(size_t n) {
    Store& s = own();
    if (n > s.capacity) s.grow(n);
  }
  void push_back(const T& item) {
    Store& s = own();
    if (s.size == s.capacity) s.grow(std::max<size_t>(2 * s.capacity, 8));
    s.items[s.size++] = item;
  }
  template <class... Args>
  void emplace_back(Args&&... args) {
    push_back(T(std::forward<Args>(args)...));
  }

  // Whether another array reads this one's store.
  bool shared() const { return store_.use_count() > 1; }
  // Whether both arrays read the same store: a copy neither has written since.
  bool sharesWith(const SharedArray& other) const { return store_ && store_ == other.store_; }

 private:
  struct Store {
    T* items = nullptr;
    size_t size = 0, capacity = 0;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() { std::free(items); }
    void grow(size_t n) {
      if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
      void* p = std::realloc(items, n * sizeof(T));
      if (!p) throw std::bad_alloc();
      items = static_cast<T*>(p);
      capacity = n;
    }
  };

  void assign(const T* items, size_t n) {
    auto s = std::make_shared<Store>();
    if (n) {
      s->grow(n);
      std::memcpy(s->items, items, n * sizeof(T));
    }
    s->size = n;
    store_ = std::move(s);
  }
  Store& own() {
    if (!store_) {
      store_ = std::make_shared<Store>();
    } else if (store_.use_count() > 1) {
      auto copy = std::make_shared<Store>();
      if (store_->size) {
        copy->grow(store_->size);
        std::memcpy(copy->items, store_->items, store_->size * sizeof(T));
      }
      copy->size = store_->size;
      store_ = std::move(copy);
    }
    return *store_;
  }

  std::shared_ptr<Store> store_;
};
