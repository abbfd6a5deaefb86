#include "scene/graph/array_copy.h"

#include <cstring>
#include <type_traits>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "host/mesh.h"

namespace scene {

namespace {

// Below this many bytes one thread copies faster than the pieces start.
constexpr size_t PARALLEL_FROM = size_t(256) << 10;
constexpr size_t PIECE = size_t(64) << 10;

}  // namespace

template <class T>
void copyArray(std::vector<T>& to, const std::vector<T>& from) {
  static_assert(std::is_trivially_copyable_v<T>);
  const size_t bytes = from.size() * sizeof(T);
  if (to.size() != from.size() || bytes < PARALLEL_FROM) {
    to = from;
    return;
  }
  auto* out = reinterpret_cast<unsigned char*>(to.data());
  const auto* in = reinterpret_cast<const unsigned char*>(from.data());
  tbb::parallel_for(tbb::blocked_range<size_t>(0, bytes, PIECE), [&](const tbb::blocked_range<size_t>& r) {
    std::memcpy(out + r.begin(), in + r.begin(), r.size());
  });
}

template void copyArray(std::vector<Point3>&, const std::vector<Point3>&);
template void copyArray(std::vector<UVVert>&, const std::vector<UVVert>&);

}  // namespace scene
