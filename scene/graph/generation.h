#pragma once
// A scene-wide change counter. Every change that can alter an evaluation bumps
// it; a cached evaluation is only trusted for the count it was computed at, so
// nodes need not track who depends on whom.
#include <cstdint>

namespace scene {

class Generation {
 public:
  uint64_t value() const { return value_; }
  void bump() { ++value_; }

 private:
  uint64_t value_ = 0;
};

}  // namespace scene
