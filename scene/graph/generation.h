#pragma once
// A scene-wide change counter. Every change that can alter an evaluation bumps
// it; a cached evaluation is only trusted for the count it was computed at, so
// nodes need not track who depends on whom. An application may listen to the
// bumps to redraw its views once the change is over.
#include <cstdint>
#include <functional>

namespace scene {

class Generation {
 public:
  uint64_t value() const { return value_; }
  void bump() {
    ++value_;
    if (listener_) listener_();
  }
  // Called after every bump; none stops the calls. It must not bump again.
  void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  uint64_t value_ = 0;
  std::function<void()> listener_;
};

}  // namespace scene
