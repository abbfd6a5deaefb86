#include "deform/vertexpass.h"

#include <atomic>
#include <cstring>

#include "deform/blockblend.h"
#include "deform/blockweights.h"
#include "deform/parallel_pieces.h"

namespace {

// Blocks per piece: large enough to spread the per-piece cost, small enough
// to balance dense and sparse parts of a mesh between threads.
constexpr size_t BLOCKS_PER_PIECE = 64;

// Whether block b's kept weights were computed from this input.
[[gnu::always_inline]] inline bool keptFits(const VertexPass& pass, size_t b, const lanes::Points8& input, int n) {
  const KeptWeights& k = *pass.kept;
  if (k.generations[b] != k.generation) return false;
  return lanes::sameBits(input, lanes::loadPoints(k.points + b * lanes::WIDTH, n));
}

[[gnu::always_inline]] inline void keepInput(const VertexPass& pass, size_t b, int n) {
  KeptWeights& k = *pass.kept;
  for (int i = 0; i < n; ++i) k.points[b * lanes::WIDTH + i] = pass.points[b * lanes::WIDTH + i];
  k.generations[b] = k.generation;
}

// Marks stale the blocks first ... last − 1 whose exclusion bytes changed
// since they were weighed, and keeps the new bytes. The bytes mostly agree:
// one comparison of a bone's whole range, then byte by byte only when it fails.
[[gnu::always_inline]] inline void compareExclusions(const VertexPass& pass, size_t first, size_t last) {
  KeptWeights& k = *pass.kept;
  const size_t blocks = blockCount(pass.count);
  unsigned char* kept = k.exclusions;
  for (int j = 0; j < pass.boneCount; ++j) {
    const unsigned char* now = pass.bones[j].excluded;
    if (!now) continue;
    if (std::memcmp(now + first, kept + first, last - first) != 0)
      for (size_t b = first; b < last; ++b)
        if (now[b] != kept[b]) {
          kept[b] = now[b];
          k.generations[b] = 0;
        }
    kept += blocks;
  }
}

template <bool WithNormals>
[[gnu::always_inline]] inline size_t deformBlocks(const VertexPass& pass, size_t first, size_t last,
                                                  float* scratch) {
  const size_t stride = size_t(pass.boneCount) * lanes::WIDTH;
  size_t weighed = 0;
  if (pass.kept) compareExclusions(pass, first, last);
  for (size_t b = first; b < last; ++b) {
    const int base = int(b * lanes::WIDTH);
    const int n = pass.count - base < lanes::WIDTH ? pass.count - base : lanes::WIDTH;
    const lanes::Points8 input = lanes::loadPoints(pass.points + base, n);
    const lanes::Points8 p = pass.toWorld ? lanes::transformPoints(input, pass.toWorld) : input;
    float* w = pass.kept ? pass.kept->weights + b * stride : scratch;
    unsigned active;
    if (pass.kept && keptFits(pass, b, input, n)) {
      active = pass.kept->lanes[b];
    } else {
      active = weighBlock(pass.bones, pass.boneCount, b, p, w);
      ++weighed;
      if (pass.kept) {
        pass.kept->lanes[b] = uint8_t(active);
        keepInput(pass, b, n);
      }
    }
    const lanes::Points8 result = blendBlock(pass.bones, pass.boneCount, p, w, active);
    lanes::storePoints(result, pass.points + base, n);
    if constexpr (WithNormals) {
      lanes::Points8 normal = lanes::loadPoints(pass.normals + base, n);
      if (pass.normalToWorld) normal = lanes::normalsToWorld(normal, pass.normalToWorld);
      lanes::storePoints(blendNormalsBlock(pass.bones, pass.boneCount, w, active, normal), pass.normals + base, n);
    }
    if (pass.editorCopy) lanes::storePoints(result, pass.editorCopy + base, n);
  }
  return weighed;
}

// The loop without normals is the one a mesh without them has always had.
[[gnu::always_inline]] inline size_t deformBlocks(const VertexPass& pass, size_t first, size_t last,
                                                  float* scratch) {
  return pass.normals ? deformBlocks<true>(pass, first, last, scratch) : deformBlocks<false>(pass, first, last, scratch);
}

}  // namespace

size_t deformBlocksBaseline(const VertexPass& pass, size_t first, size_t last, float* scratch) {
  return deformBlocks(pass, first, last, scratch);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] size_t deformBlocksAvx2(const VertexPass& pass, size_t first, size_t last, float* scratch) {
  return deformBlocks(pass, first, last, scratch);
}

bool processorHasAvx2() { return __builtin_cpu_supports("avx2"); }
#else
size_t deformBlocksAvx2(const VertexPass& pass, size_t first, size_t last, float* scratch) {
  return deformBlocks(pass, first, last, scratch);
}

bool processorHasAvx2() { return false; }
#endif

size_t vertexPassScratch(const VertexPass& pass) {
  return size_t(parallelSlots()) * size_t(pass.boneCount) * lanes::WIDTH;
}

size_t runVertexPass(const VertexPass& pass, float* scratch) {
  static const auto deform = processorHasAvx2() ? deformBlocksAvx2 : deformBlocksBaseline;
  const size_t stride = size_t(pass.boneCount) * lanes::WIDTH;
  std::atomic<size_t> weighed{0};
  forEachPiece(blockCount(pass.count), BLOCKS_PER_PIECE, [&](size_t first, size_t last, int slot) {
    weighed += deform(pass, first, last, scratch ? scratch + size_t(slot) * stride : nullptr);
  });
  return weighed.load();
}
