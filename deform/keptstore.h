#pragma once
// The storage behind KeptWeights: every array of the kept blocks, sized for
// a mesh and a pass, reused while the sizes hold.
#include <cstddef>
#include <cstdint>

#include "base/buffer.h"
#include "deform/keptweights.h"

namespace skelvane {

class KeptStore {
 public:
  // The bytes the store takes for points vertices, bones weighed bones and
  // excludingRows bones that exclude, with a copy of the points unless the
  // caller keeps their array.
  static size_t bytesFor(size_t points, size_t bones, size_t excludingRows, bool copyPoints);

  // Storage of those sizes, the present one where it has them already (new
  // storage is left as it comes, but for the generations, which start at 0:
  // none); false, with the store emptied, when the memory was not had.
  bool trySize(size_t points, size_t bones, size_t excludingRows, bool copyPoints);
  // A new generation with every block stale and every chunk's region empty.
  void restart();
  void reset();
  size_t bytes() const;

  KeptWeights& view() { return view_; }
  const KeptWeights& view() const { return view_; }
  // Keeps the exclusion bytes of the row-th bone that excludes, one byte per
  // block, and notes which of its chunks are clear.
  void keepExclusions(size_t row, const unsigned char* bytes);

 private:
  Buffer<float> weights_;
  Buffer<uint32_t> offsets_;
  Buffer<uint16_t> room_;
  Buffer<uint16_t> listedCounts_;
  Buffer<uint32_t> chunkUsed_;
  Buffer<uint8_t> lanes_;
  Buffer<Point3> points_;
  Buffer<unsigned char> exclusions_;
  Buffer<uint8_t> clearChunks_;
  Buffer<uint32_t> generations_;
  KeptWeights view_;
};

}  // namespace skelvane
