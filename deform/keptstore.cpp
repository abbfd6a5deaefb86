/*
 * Sizes the arrays of the kept blocks together, all or none, and publishes their addresses through
 * one view that the vertex loop reads and writes. A block counts as kept only while its generation
 * equals the view's, so restart drops every block by raising one number instead of clearing the
 * weights. Sizing comes first, then restart, then the blocks are filled.
 */
#include "deform/keptstore.h"

#include <algorithm>
#include <cstring>

namespace skelvane {

size_t KeptStore::bytesFor(size_t points, size_t bones, size_t excludingRows, bool copyPoints) {
  const size_t blocks = blockCount(int(points)), chunks = chunkCount(blocks);
  // Weights are counted in whole chunks: 1000 points make 125 blocks and 2 chunks, so 10 bones
  // take 2 × 64 × 93 = 11904 floats.
  return sizeof(float) * chunks * chunkFloats(bones) + (sizeof(uint32_t) + 2 * sizeof(uint16_t)) * blocks +
         sizeof(uint32_t) * chunks + blocks + (copyPoints ? sizeof(Point3) * points : 0) +
         excludingRows * (blocks + chunks) + sizeof(uint32_t) * blocks;
}

bool KeptStore::trySize(size_t points, size_t bones, size_t excludingRows, bool copyPoints) {
  const size_t blocks = blockCount(int(points)), chunks = chunkCount(blocks);
  if (!weights_.trySize(chunks * chunkFloats(bones)) || !offsets_.trySize(blocks) || !room_.trySize(blocks) ||
      !listedCounts_.trySize(blocks) || !chunkUsed_.trySize(chunks) || !lanes_.trySize(blocks) ||
      !points_.trySize(copyPoints ? points : 0) || !exclusions_.trySize(excludingRows * blocks) ||
      !clearChunks_.trySize(excludingRows * chunks) ||
      !generations_.trySize(blocks, true)) {
    reset();
    return false;
  }
  // Sizing may have moved any array, so every pointer is taken again; the generation is left
  // alone.
  view_.weights = weights_.data();
  view_.offsets = offsets_.data();
  view_.room = room_.data();
  view_.listedCounts = listedCounts_.data();
  view_.chunkUsed = chunkUsed_.data();
  view_.lanes = lanes_.data();
  view_.points = view_.copyTo = points_.data();
  view_.generations = generations_.data();
  view_.exclusions = exclusions_.data();
  view_.clearChunks = clearChunks_.data();
  return true;
}

void KeptStore::keepExclusions(size_t row, const unsigned char* bytes) {
  const size_t blocks = offsets_.size(), chunks = chunkUsed_.size();
  unsigned char* kept = exclusions_.data() + row * blocks;
  std::memcpy(kept, bytes, blocks);
  for (size_t c = 0; c < chunks; ++c) {
    // The last chunk may be short: of 125 blocks, chunk 1 covers 64 to 124.
    const size_t first = c * CHUNK_BLOCKS, last = std::min(first + CHUNK_BLOCKS, blocks);
    clearChunks_[row * chunks + c] = allClear(kept + first, last - first);
  }
}

void KeptStore::restart() {
  // When the count wraps, the blocks are marked stale by hand before it
  // starts again at 1.
  if (++view_.generation == 0) {
    std::fill(generations_.begin(), generations_.end(), 0u);
    view_.generation = 1;
  }
  // Places must be forgotten along with the used counts, or a block's old place could overlap one
  // newly handed out.
  std::fill(room_.begin(), room_.end(), NO_ROOM);
  std::fill(chunkUsed_.begin(), chunkUsed_.end(), 0u);
}

void KeptStore::reset() {
  weights_.reset();
  offsets_.reset();
  room_.reset();
  listedCounts_.reset();
  chunkUsed_.reset();
  lanes_.reset();
  points_.reset();
  exclusions_.reset();
  clearChunks_.reset();
  generations_.reset();
  // The count outlives the arrays: back at 0, it would match the zeros of new generations and pass
  // unweighed blocks as kept.
  const uint32_t generation = view_.generation;
  view_ = KeptWeights();
  view_.generation = generation;
}

size_t KeptStore::bytes() const {
  return weights_.size() * sizeof(float) + (offsets_.size() + chunkUsed_.size()) * sizeof(uint32_t) +
         (room_.size() + listedCounts_.size()) * sizeof(uint16_t) + lanes_.size() + points_.size() * sizeof(Point3) +
         exclusions_.size() + clearChunks_.size() + generations_.size() * sizeof(uint32_t);
}

}  // namespace skelvane
