/*
 * Computes a plain weighted blend of the rig's vertices, as a floor for the time of the real pass.
 * The constructor does the preparation once: it unpacks the kept weights into a dense table and
 * reduces each bone's movement from time 0 to t to a single affine map. After that, run only reads
 * these and writes the output, eight vertices at a time. Table and blend share one layout, in
 * which the weight of bone j for lane k of block b lies at (b * bones + j) * 8 + k.
 */
#include "lower_bound.h"

#include <utility>

#include "deform/boneframe.h"
#include "deform/parallel_pieces.h"
#include "deform/vertexpass.h"

using namespace skelvane;

namespace {

// The affine map p ↦ frameFromUnit(current, frameToUnit(master, p)) in double.
void motion(const BoneFrame& master, const BoneFrame& current, double out[3][4]) {
  // Inverts the master frame by transposing its axes and dividing by the half extents, which holds
  // only for axes that are orthonormal. With unrotated axes, half extent 2 and the master at x =
  // 10, local x is 0.5x - 5, so 14 maps to 2; a current frame at 20 then gives 20 + 2 * 2 = 24.
  double local[3][4];  // world to master unit coordinates
  for (int c = 0; c < 3; ++c) {
    double t = 0;
    for (int r = 0; r < 3; ++r) {
      local[c][r] = master.matrix[r][c] / master.halfExtent[c];
      t -= local[c][r] * master.matrix[r][3];
    }
    local[c][3] = t;
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      double v = c == 3 ? current.matrix[r][3] : 0.0;
      for (int k = 0; k < 3; ++k) v += current.matrix[r][k] * current.halfExtent[k] * local[k][c];
      out[r][c] = v;
    }
}

// Forced inlining compiles this body inside each caller, so the same source yields AVX2 code in
// blendAvx2 and baseline code in blendBaseline.
[[gnu::always_inline]] inline void blend(const Point3* points, int count, const float* weights,
                                         const BoneMotion* motions, int bones, Point3* out, size_t first,
                                         size_t last) {
  using namespace lanes;
  for (size_t b = first; b < last; ++b) {
    const int base = int(b * WIDTH);
    // The last block may be partial: of 100,002 points, block 12,500 starts at 100,000 and has n =
    // 2.
    const int n = count - base < WIDTH ? count - base : WIDTH;
    const Points8 p = loadPoints(points + base, n);
    F8 sx = {}, sy = {}, sz = {}, total = {};
    const float* w = weights + b * size_t(bones) * WIDTH;
    for (int j = 0; j < bones; ++j) {
      F8 wj;
      // Copied bytewise because a float vector's storage need not have the alignment of F8.
      __builtin_memcpy(&wj, w + j * WIDTH, sizeof wj);
      const auto& m = motions[j].m;
      sx += wj * (m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3]);
      sy += wj * (m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3]);
      sz += wj * (m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]);
      total += wj;
    }
    // Dividing by the sum makes this a mean even where the weights do not add up to 1.
    const F8 inverse = 1.0f / total;
    storePoints(Points8{sx * inverse, sy * inverse, sz * inverse}, out + base, n);
  }
}

void blendBaseline(const Point3* points, int count, const float* weights, const BoneMotion* motions, int bones,
                   Point3* out, size_t first, size_t last) {
  blend(points, count, weights, motions, bones, out, first, last);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void blendAvx2(const Point3* points, int count, const float* weights,
                                       const BoneMotion* motions, int bones, Point3* out, size_t first,
                                       size_t last) {
  blend(points, count, weights, motions, bones, out, first, last);
}
#else
// Keeps the name defined on other processors, so that run compiles unchanged.
const auto blendAvx2 = blendBaseline;
#endif


// Every bone's coefficient in every lane of every block, from the compact
// blocks: the lane's floor coefficient, plus the difference of a listed bone.
std::vector<float> denseCoefficients(const KeptWeights& kept, size_t blocks, size_t bones) {
  std::vector<float> dense(blocks * bones * 8);
  for (size_t b = 0; b < blocks; ++b) {
    const float* block = kept.block(b, bones);
    const size_t listedCount = kept.listedCounts[b];
    const uint16_t* listed = blockList(block, listedCount);
    float* out = dense.data() + b * bones * 8;
    for (size_t j = 0; j < bones; ++j)
      for (int k = 0; k < 8; ++k) out[j * 8 + k] = block[k];
    for (size_t i = 0; i < listedCount; ++i) {
      const size_t j = listed[i];
      // Added, not assigned: with a floor of 0.1 and a stored difference of 0.4 the listed bone
      // gets 0.5, while unlisted bones stay at 0.1.
      for (int k = 0; k < 8; ++k) out[j * 8 + k] += block[8 + i * 8 + k];
    }
  }
  return dense;
}

}  // namespace

// Only a pointer to the rest points is kept, so the rig must outlive this object and its rest
// vertices must stay in place.
LowerBoundBlend::LowerBoundBlend(BenchRig& rig, const KeptWeights& kept, TimeValue t)
    : points_(std::as_const(rig.rest.verts).data()),
      count_(rig.vertices()),
      weights_(denseCoefficients(kept, blockCount(rig.vertices()), size_t(rig.skel.boneCount()))) {
  for (int j = 0; j < rig.skel.boneCount(); ++j) {
    INode* node = rig.skel.boneAt(j);
    const BoneKind kind = classifyBone(node);
    BoneFrame master, current;
    computeBoneFrame(node, 0, 0.001f, kind, master);
    computeBoneFrame(node, t, 0.001f, kind, current);
    double m[3][4];
    motion(master, current, m);
    BoneMotion b;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) b.m[r][c] = lanes::splat8(static_cast<float>(m[r][c]));
    motions_.push_back(b);
  }
}

void LowerBoundBlend::run(Point3* out) const {
  static const auto variant = processorHasAvx2() ? blendAvx2 : blendBaseline;
  forEachPiece(blockCount(count_), 128, [&](size_t first, size_t last, int) {
    variant(points_, count_, weights_.data(), motions_.data(), int(motions_.size()), out, first, last);
  });
}
