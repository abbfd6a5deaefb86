#pragma once
// The weights a binding keeps between evaluations, as the vertex loop reads
// and writes them.
#include <cstddef>
#include <cstdint>

#include "host/point3.h"

namespace skelvane {

// The number of eight-vertex blocks of n vertices.
inline size_t blockCount(int n) { return (size_t(n) + 7) / 8; }

// The floats of one block's coefficients for a pass of so many bones.
inline size_t blockFloats(size_t bones) { return (bones + 1) * 8; }

// Weights kept from earlier evaluations, block by block, with a copy of the
// input points each block's weights were computed from. A block whose
// generation is the current one and whose input points equal the copy blends
// with its kept weights, once the pass has found its exclusion bytes unchanged;
// any other block is weighed again and kept.
struct KeptWeights {
  // Per block, (bones + 1) × 8 floats as compactCoefficients leaves them:
  // the lanes' floor coefficients, then the listed bones' differences.
  float* weights = nullptr;
  uint16_t* listed = nullptr;        // per block, room for bones positions of listed bones
  uint16_t* listedCounts = nullptr;  // per block, how many bones are listed
  uint8_t* lanes = nullptr;    // per block, the lanes with an active bone
  Point3* points = nullptr;    // the input points, before the move into world space
  uint32_t* generations = nullptr;  // per block
  uint32_t generation = 0;
  // The exclusion bytes the blocks were weighed with: one row of a byte per
  // block for each bone that excludes, in bone order.
  unsigned char* exclusions = nullptr;
};

}  // namespace skelvane
