#include "deform/vertexpass.h"

#include <atomic>
#include <climits>
#include <cstring>

#include "deform/blockblend.h"
#include "deform/blockweights.h"
#include "deform/parallel_pieces.h"

namespace skelvane {

namespace {

// Blocks per piece: large enough to spread the per-piece cost, small enough
// to balance dense and sparse parts of a mesh between threads.
constexpr size_t BLOCKS_PER_PIECE = 64;
// How many blocks ahead the steady loop asks for a block's coefficients.
constexpr size_t PREFETCH_AHEAD = 2;

// Whether block b's kept weights were computed from this input.
[[gnu::always_inline]] inline bool keptFits(const VertexPass& pass, size_t b, const lanes::Points8& input, int n) {
  const KeptWeights& k = *pass.kept;
  if (k.generations[b] != k.generation) return false;
  return lanes::sameBits(input, lanes::loadPoints(k.points + b * lanes::WIDTH, n));
}

[[gnu::always_inline]] inline void keepInput(const VertexPass& pass, size_t b, int n) {
  KeptWeights& k = *pass.kept;
  const Point3* points = pass.points.data();
  for (int i = 0; i < n; ++i) k.points[b * lanes::WIDTH + i] = points[b * lanes::WIDTH + i];
  k.generations[b] = k.generation;
}

// Marks stale the blocks first ... last − 1 whose exclusion bytes changed
// since they were weighed, and keeps the new bytes. The bytes mostly agree:
// one comparison of a bone's whole range, then byte by byte only when it fails.
[[gnu::always_inline]] inline void compareExclusions(const VertexPass& pass, size_t first, size_t last) {
  KeptWeights& k = *pass.kept;
  const size_t blocks = blockCount(int(pass.points.size()));
  unsigned char* kept = k.exclusions;
  for (const PassBone& bone : pass.bones) {
    const unsigned char* now = bone.excluded;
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
  const PassBone* bones = pass.bones.data();
  const int boneCount = int(pass.bones.size());
  Point3* points = pass.points.data();
  const int count = int(pass.points.size());
  Point3* normals = pass.normals.data();
  Point3* editorCopy = pass.editorCopy.data();
  const size_t stride = blockFloats(size_t(boneCount));
  // Without kept weights a block's coefficients go to the scratch, its
  // listed bones after them.
  uint16_t* scratchListed = scratch ? reinterpret_cast<uint16_t*>(scratch + stride) : nullptr;
  const MotionSum sum = sumMotions(bones, boneCount);
  size_t weighed = 0;
  if (pass.kept) compareExclusions(pass, first, last);
  for (size_t b = first; b < last; ++b) {
    const int base = int(b * lanes::WIDTH);
    const int n = count - base < lanes::WIDTH ? count - base : lanes::WIDTH;
    const lanes::Points8 input = lanes::loadPoints(points + base, n);
    const lanes::Points8 p = pass.toWorld ? lanes::transformPoints(input, pass.toWorld) : input;
    float* block = pass.kept ? pass.kept->weights + b * stride : scratch;
    uint16_t* listed = pass.kept ? pass.kept->listed + b * size_t(boneCount) : scratchListed;
    unsigned active, listedCount;
    if (pass.kept && keptFits(pass, b, input, n)) {
      active = pass.kept->lanes[b];
      listedCount = pass.kept->listedCounts[b];
      // Blocks are read as far as their lists go, which the processor's own
      // prefetching does not foresee: the block after next, as long as this one.
      if (b + PREFETCH_AHEAD < last) {
        const char* ahead = reinterpret_cast<const char*>(block + PREFETCH_AHEAD * stride);
        for (size_t at = 0; at < (listedCount + 1) * sizeof(float) * lanes::WIDTH; at += 64)
          __builtin_prefetch(ahead + at);
      }
    } else {
      lanes::F8 floor;
      active = weighBlock(bones, boneCount, b, p, block + lanes::WIDTH, floor);
      listedCount = compactCoefficients(boneCount, block, floor, listed);
      ++weighed;
      if (pass.kept) {
        pass.kept->lanes[b] = uint8_t(active);
        pass.kept->listedCounts[b] = uint16_t(listedCount);
        keepInput(pass, b, n);
      }
    }
    const BlendedMotion motion = blendMotions(bones, boneCount, sum, block, listed, listedCount);
    const lanes::Points8 result = movePoints(motion, p, active);
    lanes::storePoints(result, points + base, n);
    if constexpr (WithNormals) {
      lanes::Points8 normal = lanes::loadPoints(normals + base, n);
      if (pass.normalToWorld) normal = lanes::normalsToWorld(normal, pass.normalToWorld);
      lanes::storePoints(moveNormals(motion, normal, active), normals + base, n);
    }
    if (editorCopy) lanes::storePoints(result, editorCopy + base, n);
  }
  return weighed;
}

// The loop without normals is the one a mesh without them has always had.
[[gnu::always_inline]] inline size_t deformBlocks(const VertexPass& pass, size_t first, size_t last,
                                                  float* scratch) {
  return !pass.normals.empty() ? deformBlocks<true>(pass, first, last, scratch) : deformBlocks<false>(pass, first, last, scratch);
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

size_t blockScratchFloats(size_t bones) { return blockFloats(bones) + (bones + 1) / 2; }

size_t VertexPass::scratchNeeded() const { return size_t(parallelSlots()) * blockScratchFloats(bones.size()); }

bool VertexPass::Validate() const {
  if (bones.empty() || bones.size() > size_t(UINT16_MAX) || points.size() > size_t(INT_MAX)) return false;
  if (!normals.empty() && normals.size() != points.size()) return false;
  if (!editorCopy.empty() && editorCopy.size() != points.size()) return false;
  return kept || scratch.size() >= scratchNeeded();
}

size_t VertexPass::Run() const {
  static const auto deform = processorHasAvx2() ? deformBlocksAvx2 : deformBlocksBaseline;
  const size_t stride = blockScratchFloats(bones.size());
  float* room = kept ? nullptr : scratch.data();
  std::atomic<size_t> weighed{0};
  forEachPiece(blockCount(int(points.size())), BLOCKS_PER_PIECE, [&](size_t first, size_t last, int slot) {
    weighed += deform(*this, first, last, room ? room + size_t(slot) * stride : nullptr);
  });
  return weighed.load();
}

}  // namespace skelvane
