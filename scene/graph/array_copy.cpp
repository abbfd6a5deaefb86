/*
 * Copies arrays into existing storage where the sizes agree, and falls back to plain assignment
 * where they don't. From PARALLEL_FROM bytes on, copyPieces splits the work among TBB threads.
 */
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
// The grain size: TBB does not split a range of this many bytes or fewer any further.
constexpr size_t PIECE = size_t(64) << 10;

void copyPieces(void* to, const void* from, size_t bytes) {
  auto* out = static_cast<unsigned char*>(to);
  const auto* in = static_cast<const unsigned char*>(from);
  tbb::parallel_for(tbb::blocked_range<size_t>(0, bytes, PIECE), [&](const tbb::blocked_range<size_t>& r) {
    std::memcpy(out + r.begin(), in + r.begin(), r.size());
  });
}

}  // namespace

template <class T>
void copyArray(std::vector<T>& to, const std::vector<T>& from) {
  // The pieces are copied with memcpy, and their borders may fall inside an element.
  static_assert(std::is_trivially_copyable_v<T>);
  const size_t bytes = from.size() * sizeof(T);
  if (to.size() != from.size() || bytes < PARALLEL_FROM) {
    to = from;
    return;
  }
  copyPieces(to.data(), from.data(), bytes);
}

void copyArray(SharedArray<Point3>& to, const SharedArray<Point3>& from) {
  const size_t bytes = from.size() * sizeof(Point3);
  // A shared store has other readers, so it must not be written into.
  if (to.shared() || to.size() != from.size() || bytes == 0) {
    to = from;
    return;
  }
  if (bytes < PARALLEL_FROM)
    std::memcpy(to.data(), from.data(), bytes);
  else
    copyPieces(to.data(), from.data(), bytes);
}

// The template's body is visible only here, so each element type used elsewhere needs a line.
template void copyArray(std::vector<Point3>&, const std::vector<Point3>&);
template void copyArray(std::vector<UVVert>&, const std::vector<UVVert>&);

}  // namespace scene
