#include "deform/vertexpass.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

#include "deform/blockblend.h"
#include "deform/blockweights.h"
#include "deform/parallel_pieces.h"

namespace skelvane {

namespace {

// How many blocks ahead the steady loop asks for a block's coefficients.
constexpr size_t PREFETCH_AHEAD = 2;

// Whether block b's kept weights were computed from this input.
[[gnu::always_inline]] inline bool keptFits(const VertexPass& pass, size_t b, const lanes::Points8& input, int n) {
  const KeptWeights& k = *pass.kept;
  if (k.generations[b] != k.generation) return false;
  return k.sameInput || lanes::sameBits(input, lanes::loadPoints(k.points + b * lanes::WIDTH, n));
}

[[gnu::always_inline]] inline void keepInput(const VertexPass& pass, size_t b, int n, const Point3* points) {
  KeptWeights& k = *pass.kept;
  if (k.copyTo)
    for (int i = 0; i < n; ++i) k.copyTo[b * lanes::WIDTH + i] = points[b * lanes::WIDTH + i];
  k.generations[b] = k.generation;
}

// Marks stale the blocks first ... last − 1 whose exclusion bytes changed
// since they were weighed, and keeps the new bytes. The bytes mostly agree,
// and are mostly clear: a chunk kept clear is checked by reading the bone's
// bytes alone, any other by one comparison of its range, and byte by byte
// only when that fails.
[[gnu::always_inline]] inline void compareExclusions(const VertexPass& pass, size_t first, size_t last) {
  KeptWeights& k = *pass.kept;
  const size_t blocks = blockCount(int(pass.points.size())), chunks = chunkCount(blocks);
  unsigned char* kept = k.exclusions;
  uint8_t* clear = k.clearChunks;
  for (const PassBone& bone : pass.bones) {
    const unsigned char* now = bone.excluded;
    if (!now) continue;
    for (size_t c = first / CHUNK_BLOCKS; c * CHUNK_BLOCKS < last; ++c) {
      const size_t chunkFirst = c * CHUNK_BLOCKS, chunkLast = std::min(chunkFirst + CHUNK_BLOCKS, blocks);
      const size_t from = std::max(first, chunkFirst), to = std::min(last, chunkLast);
      const bool whole = from == chunkFirst && to == chunkLast;
      if (whole && clear[c] ? allClear(now + from, to - from) : std::memcmp(now + from, kept + from, to - from) == 0)
        continue;
      for (size_t b = from; b < to; ++b)
        if (now[b] != kept[b]) {
          kept[b] = now[b];
          k.generations[b] = 0;
        }
      clear[c] = whole && allClear(kept + from, to - from);
    }
    kept += blocks;
    clear += chunks;
  }
}

// Packs chunk c's blocks that hold kept data of this generation to the start
// of its region, in place, and forgets the places of the others, which will
// be weighed again.
inline void packChunk(KeptWeights& k, size_t c, size_t blocks, float* region) {
  struct Placed {
    uint32_t offset;
    uint32_t block;
  };
  Placed placed[CHUNK_BLOCKS];
  size_t count = 0;
  const size_t first = c * CHUNK_BLOCKS, last = std::min(first + CHUNK_BLOCKS, blocks);
  for (size_t b = first; b < last; ++b) {
    if (k.room[b] == NO_ROOM) continue;
    if (k.generations[b] != k.generation) {
      k.room[b] = NO_ROOM;
      continue;
    }
    placed[count++] = {k.offsets[b], uint32_t(b)};
  }
  std::sort(placed, placed + count, [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
  uint32_t used = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t b = placed[i].block;
    const uint32_t size = uint32_t(blockDataFloats(k.listedCounts[b]));
    std::memmove(region + used, region + placed[i].offset, sizeof(float) * size);
    k.offsets[b] = used;
    k.room[b] = k.listedCounts[b];
    used += size;
  }
  k.chunkUsed[c] = used;
}

// Block b's place for a list of n bones: where it was when that is large
// enough, else at the end of its chunk's data, packed first when the region
// has no more room.
inline float* placeBlock(KeptWeights& k, size_t b, unsigned n, size_t bones, size_t blocks) {
  const size_t c = b / CHUNK_BLOCKS;
  if (k.room[b] != NO_ROOM && n <= k.room[b]) return k.block(b, bones);
  float* region = k.weights + c * chunkFloats(bones);
  k.room[b] = NO_ROOM;
  const size_t need = blockDataFloats(n);
  if (k.chunkUsed[c] + need > chunkFloats(bones)) packChunk(k, c, blocks, region);
  k.offsets[b] = k.chunkUsed[c];
  k.room[b] = uint16_t(n);
  k.chunkUsed[c] += uint32_t(need);
  return k.block(b, bones);
}

template <bool WithNormals>
[[gnu::always_inline]] inline size_t deformBlocks(const VertexPass& pass, const MotionSum& sum, size_t first,
                                                  size_t last, float* scratch) {
  const PassBone* bones = pass.bones.data();
  const int boneCount = int(pass.bones.size());
  Point3* points = pass.points.data();
  const Point3* in = pass.input.empty() ? points : pass.input.data();
  const int count = int(pass.points.size());
  Point3* normals = pass.normals.data();
  Point3* editorCopy = pass.editorCopy.data();
  const size_t blocks = blockCount(count);
  // A block is weighed into the scratch, its listed bones after it, and
  // kept from there.
  float* weighing = scratch;
  uint16_t* weighedList = reinterpret_cast<uint16_t*>(scratch + blockFloats(size_t(boneCount)));
  size_t weighed = 0;
  if (pass.kept) compareExclusions(pass, first, last);
  for (size_t b = first; b < last; ++b) {
    const int base = int(b * lanes::WIDTH);
    const int n = count - base < lanes::WIDTH ? count - base : lanes::WIDTH;
    const lanes::Points8 input = lanes::loadPoints(in + base, n);
    const lanes::Points8 p = pass.toWorld ? lanes::transformPoints(input, pass.toWorld) : input;
    const float* block;
    const uint16_t* listed;
    unsigned active, listedCount;
    if (pass.kept && keptFits(pass, b, input, n)) {
      const KeptWeights& k = *pass.kept;
      active = k.lanes[b];
      listedCount = k.listedCounts[b];
      block = k.block(b, size_t(boneCount));
      listed = blockList(block, listedCount);
      // Blocks are read as far as their lists go, which the processor's own
      // prefetching does not foresee: the block after next, as long as it is.
      if (b + PREFETCH_AHEAD < last) {
        const size_t next = b + PREFETCH_AHEAD;
        const char* ahead = reinterpret_cast<const char*>(k.block(next, size_t(boneCount)));
        const size_t bytes = sizeof(float) * blockDataFloats(k.listedCounts[next]);
        for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(ahead + at);
      }
    } else {
      lanes::F8 floor;
      active = weighBlock(bones, boneCount, b, p, weighing + lanes::WIDTH, floor);
      listedCount = compactCoefficients(boneCount, weighing, floor, weighedList);
      ++weighed;
      block = weighing;
      listed = weighedList;
      if (pass.kept) {
        KeptWeights& k = *pass.kept;
        float* place = placeBlock(k, b, listedCount, size_t(boneCount), blocks);
        uint16_t* list = blockList(place, listedCount);
        std::memcpy(place, weighing, sizeof(float) * (8 + 8 * size_t(listedCount)));
        std::memcpy(list, weighedList, sizeof(uint16_t) * listedCount);
        // The half float an odd list leaves over holds 0, so a block's data is all its own.
        if (listedCount % 2) list[listedCount] = 0;
        k.lanes[b] = uint8_t(active);
        k.listedCounts[b] = uint16_t(listedCount);
        keepInput(pass, b, n, in);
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
[[gnu::always_inline]] inline size_t deformBlocks(const VertexPass& pass, const MotionSum& sum, size_t first,
                                                  size_t last, float* scratch) {
  return !pass.normals.empty() ? deformBlocks<true>(pass, sum, first, last, scratch)
                               : deformBlocks<false>(pass, sum, first, last, scratch);
}

}  // namespace

size_t deformBlocksBaseline(const VertexPass& pass, const MotionSum& sum, size_t first, size_t last,
                            float* scratch) {
  return deformBlocks(pass, sum, first, last, scratch);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] size_t deformBlocksAvx2(const VertexPass& pass, const MotionSum& sum, size_t first,
                                                size_t last, float* scratch) {
  return deformBlocks(pass, sum, first, last, scratch);
}

bool processorHasAvx2() { return __builtin_cpu_supports("avx2"); }
#else
size_t deformBlocksAvx2(const VertexPass& pass, const MotionSum& sum, size_t first, size_t last,
                        float* scratch) {
  return deformBlocks(pass, sum, first, last, scratch);
}

bool processorHasAvx2() { return false; }
#endif

size_t blockScratchFloats(size_t bones) { return blockFloats(bones) + (bones + 1) / 2; }

size_t VertexPass::scratchNeeded() const { return size_t(parallelSlots()) * blockScratchFloats(bones.size()); }

bool VertexPass::Validate() const {
  if (bones.empty() || bones.size() >= size_t(NO_ROOM) || points.size() > size_t(INT_MAX)) return false;
  if (!input.empty() && input.size() != points.size()) return false;
  if (!normals.empty() && normals.size() != points.size()) return false;
  if (!editorCopy.empty() && editorCopy.size() != points.size()) return false;
  return scratch.size() >= scratchNeeded();
}

size_t VertexPass::Run() const {
  static const auto deform = processorHasAvx2() ? deformBlocksAvx2 : deformBlocksBaseline;
  const size_t stride = blockScratchFloats(bones.size());
  const size_t blocks = blockCount(int(points.size()));
  const MotionSum sum = sumMotions(bones.data(), int(bones.size()));
  std::atomic<size_t> weighed{0};
  // Whole chunks per piece, so that each chunk of the kept blocks is written
  // by one thread.
  forEachPiece(chunkCount(blocks), 1, [&](size_t first, size_t last, int slot) {
    weighed += deform(*this, sum, first * CHUNK_BLOCKS, std::min(last * CHUNK_BLOCKS, blocks),
                      scratch.data() + size_t(slot) * stride);
  });
  return weighed.load();
}

}  // namespace skelvane
