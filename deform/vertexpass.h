#pragma once
// The vertex loop of the deformation: the move into world space, the weights
// and the blend for every vertex and its normal, eight at a time, in parallel
// pieces.
#include <cstddef>
#include <cstdint>
#include <span>

#include "deform/keptweights.h"
#include "deform/passbone.h"
#include "host/point3.h"

namespace skelvane {

// A plain job over caller-owned data: the points, their normals and the
// editor's copy are replaced or written in place, the scratch and the kept
// weights are the caller's too.
struct VertexPass {
  std::span<const PassBone> bones;  // the bones that can be active, in bone order
  // The input, unless input holds it; each is replaced by its result in world space.
  std::span<Point3> points;
  // One input point per point when they are read from elsewhere, which the
  // pass leaves as it is; empty to read the points themselves.
  std::span<const Point3> input;
  // Rows 0-3 of the object transformation that takes the points into world
  // space; none when they are there already.
  const float (*toWorld)[3] = nullptr;
  // One normal per point, replaced by its result in world space like the
  // points; empty when the mesh has none.
  std::span<Point3> normals;
  // The matrix of objectNormalMatrix for toWorld; none when the normals are
  // in world space already or the transformation is singular.
  const float (*normalToWorld)[3] = nullptr;
  std::span<Point3> editorCopy;  // one per point, receives the results as well; empty for none
  KeptWeights* kept = nullptr;
  std::span<float> scratch;  // scratchNeeded() floats

  // The floats of scratch the pass needs: room to weigh one block per thread.
  size_t scratchNeeded() const;
  // Whether the pass can run: at least one bone and no more than 65535,
  // input, normals and editor copy empty or one per point, and the scratch it needs.
  bool Validate() const;
  // Deforms every point of a pass that Validate accepts. Returns the number
  // of blocks weighed (the others blended with kept weights).
  size_t Run() const;
};

// The floats of scratch weighing one block needs: its coefficients and its
// listed bones.
size_t blockScratchFloats(size_t bones);

// Blocks first ... last − 1 of the pass, whole chunks of the kept blocks
// (the last may end with the mesh), with room for one block in scratch
// (blockScratchFloats) and the pass's sumMotions; returns the blocks weighed. The same bits
// from code for the baseline x86-64 instruction set and from code for AVX2,
// which runs only on processors that have it; Run takes the best
// the processor has.
size_t deformBlocksBaseline(const VertexPass& pass, const MotionSum& sum, size_t first, size_t last, float* scratch);
size_t deformBlocksAvx2(const VertexPass& pass, const MotionSum& sum, size_t first, size_t last, float* scratch);
bool processorHasAvx2();

}  // namespace skelvane
