#pragma once
// An array whose copies share one store until one of them is written: a
// mesh's evaluated copies keep the faces of the object they come from
// without a copy of their own, which at a million vertices is 40 MB of new
// memory at every first evaluation. Reading never copies; any access that
// can write (the non-const operator[], data() and the resizing members)
// first gives this array a store of its own when another array shares it.
// Iteration is read-only, so that a loop over a mesh that is not const does
// not copy its store. Like a std::vector, one array is not written from two
// threads at once.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class SharedArray {
 public:
  SharedArray() = default;
  SharedArray(std::vector<T> v) { assign(std::move(v)); }
  SharedArray(std::initializer_list<T> items) : SharedArray(std::vector<T>(items)) {}

  size_t size() const { return store_ ? store_->size() : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](size_t i) const { return (*store_)[i]; }
  T& operator[](size_t i) { return own()[i]; }
  const T& at(size_t i) const { return vector().at(i); }
  const T* data() const { return store_ ? store_->data() : nullptr; }
  T* data() { return own().data(); }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }
  const T& back() const { return vector().back(); }

  // The elements as a vector, without a copy.
  const std::vector<T>& vector() const { return store_ ? *store_ : none(); }
  operator const std::vector<T>&() const { return vector(); }
  // The elements to change in place: this array's own store.
  std::vector<T>& edit() { return own(); }

  void assign(std::vector<T> v) { store_ = std::make_shared<std::vector<T>>(std::move(v)); }
  SharedArray& operator=(std::vector<T> v) {
    assign(std::move(v));
    return *this;
  }
  SharedArray& operator=(std::initializer_list<T> items) { return *this = std::vector<T>(items); }
  void clear() { store_.reset(); }
  void resize(size_t n) { own().resize(n); }
  void reserve(size_t n) { own().reserve(n); }
  void push_back(const T& item) { own().push_back(item); }
  template <class... Args>
  void emplace_back(Args&&... args) {
    own().emplace_back(std::forward<Args>(args)...);
  }

  // Whether another array reads this one's store.
  bool shared() const { return store_.use_count() > 1; }
  // Whether both arrays read the same store: a copy neither has written since.
  bool sharesWith(const SharedArray& other) const { return store_ && store_ == other.store_; }

 private:
  std::vector<T>& own() {
    if (!store_)
      store_ = std::make_shared<std::vector<T>>();
    else if (store_.use_count() > 1)
      store_ = std::make_shared<std::vector<T>>(*store_);
    return *store_;
  }
  static const std::vector<T>& none() {
    static const std::vector<T> empty;
    return empty;
  }

  std::shared_ptr<std::vector<T>> store_;
};
