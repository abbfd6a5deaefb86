#pragma once
// What the readers and writers of scenes answer: a value, or one sentence
// saying why there is none (it names the file and what is wrong). Status is
// the answer of a call that makes no value: done, or that sentence.
//
//   Result<std::vector<uint8_t>> bytes = encodeScene(scene);
//   if (!bytes) return Failure{prefix + bytes.error()};
//   use(*bytes);
#include <optional>
#include <string>
#include <utility>

namespace scene {

// The sentence of a failed call; converts to any Result and to Status.
struct Failure {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : error_(std::move(failure.message)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Why there is no value; empty when there is one.
  const std::string& error() const { return error_; }

  // The value; only when there is one.
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  // Done.
  Result() = default;
  Result(Failure failure) : failed_(true), error_(std::move(failure.message)) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // Why the call failed; empty when it was done.
  const std::string& error() const { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

using Status = Result<void>;

}  // namespace scene
