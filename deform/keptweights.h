#pragma once
// The weights a binding keeps between evaluations, as the vertex loop reads
// and writes them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/point3.h"

namespace skelvane {

// The number of eight-vertex blocks of n vertices.
inline size_t blockCount(int n) { return (size_t(n) + 7) / 8; }

// The floats of one block's coefficients for a pass of so many bones, as
// the vertex loop weighs them: the floor coefficients and one row of eight
// per bone.
inline size_t blockFloats(size_t bones) { return (bones + 1) * 8; }

// Kept blocks are stored by chunks of CHUNK_BLOCKS, each chunk in a region of
// its own that a block of every bone could fill, each block in it as long as
// its list: the floor coefficients, the listed bones' differences, then the
// listed bones' positions two to a float. A mesh's blocks list a few bones,
// so most of a region is never written and its memory never taken. Each
// chunk is written by one thread at a time.
inline constexpr size_t CHUNK_BLOCKS = 64;
inline size_t chunkCount(size_t blocks) { return (blocks + CHUNK_BLOCKS - 1) / CHUNK_BLOCKS; }
inline size_t blockDataFloats(size_t listed) { return 8 + 8 * listed + (listed + 1) / 2; }
inline size_t chunkFloats(size_t bones) { return CHUNK_BLOCKS * blockDataFloats(bones); }
// Whether all n bytes are 0.
inline bool allClear(const unsigned char* bytes, size_t n) {
  uint64_t any = 0;
  size_t i = 0;
  for (; i + sizeof(any) <= n; i += sizeof(any)) {
    uint64_t word;
    std::memcpy(&word, bytes + i, sizeof(word));
    any |= word;
  }
  for (; i < n; ++i) any |= bytes[i];
  return any == 0;
}

// A block's room when it has no place in its chunk yet.
inline constexpr uint16_t NO_ROOM = 0xFFFF;

// Weights kept from earlier evaluations, block by block, with a copy of the
// input points each block's weights were computed from. A block whose
// generation is the current one and whose input points equal the copy blends
// with its kept weights, once the pass has found its exclusion bytes unchanged;
// any other block is weighed again and kept.
struct KeptWeights {
  float* weights = nullptr;          // chunk c's region from c × chunkFloats(bones)
  uint32_t* offsets = nullptr;       // per block, where its data begins in its chunk's region
  uint16_t* room = nullptr;          // per block, the listed bones its place holds, or NO_ROOM
  uint16_t* listedCounts = nullptr;  // per block, how many bones are listed
  uint32_t* chunkUsed = nullptr;     // per chunk, the floats of its region taken
  uint8_t* lanes = nullptr;    // per block, the lanes with an active bone
  // The input points the blocks were weighed from, before the move into
  // world space; copyTo, where the pass copies a weighed block's points,
  // is none when the caller keeps the array they were read from instead.
  const Point3* points = nullptr;
  Point3* copyTo = nullptr;
  uint32_t* generations = nullptr;  // per block
  uint32_t generation = 0;
  // The input is the very array the points were copied from, unchanged
  // since: the blocks of this generation fit without comparing them.
  bool sameInput = false;
  // The exclusion bytes the blocks were weighed with: one row of a byte per
  // block for each bone that excludes, in bone order.
  unsigned char* exclusions = nullptr;
  // Per row and chunk, 1 when the chunk's kept exclusion bytes are known to
  // be all clear: most bones exclude nothing, and a clear chunk is then
  // checked by reading the bone's bytes alone, not the kept ones beside them.
  uint8_t* clearChunks = nullptr;

  // Block b's data in a pass of so many bones.
  float* block(size_t b, size_t bones) const {
    return weights + (b / CHUNK_BLOCKS) * chunkFloats(bones) + offsets[b];
  }
};

// The listed bones' positions in a block's data of n listed bones.
inline uint16_t* blockList(float* block, size_t n) { return reinterpret_cast<uint16_t*>(block + 8 + 8 * n); }
inline const uint16_t* blockList(const float* block, size_t n) {
  return reinterpret_cast<const uint16_t*>(block + 8 + 8 * n);
}

}  // namespace skelvane
