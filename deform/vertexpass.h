#pragma once
// The vertex loop of the deformation: the move into world space, the weights
// and the blend for every vertex and its normal, eight at a time, in parallel
// pieces.
#include <cstddef>
#include <cstdint>

#include "deform/keptweights.h"
#include "deform/passbone.h"
#include "host/point3.h"

struct VertexPass {
  const PassBone* bones = nullptr;  // the bones that can be active, in bone order
  int boneCount = 0;
  Point3* points = nullptr;  // the input; each is replaced by its result in world space
  int count = 0;
  // Rows 0-3 of the object transformation that takes the points into world
  // space; none when they are there already.
  const float (*toWorld)[3] = nullptr;
  // One normal per point, replaced by its result in world space like the
  // points; none when the mesh has none.
  Point3* normals = nullptr;
  // The matrix of objectNormalMatrix for toWorld; none when the normals are
  // in world space already or the transformation is singular.
  const float (*normalToWorld)[3] = nullptr;
  Point3* editorCopy = nullptr;  // receives the results as well, when given
  KeptWeights* kept = nullptr;
};

// The floats of scratch that runVertexPass needs for a pass without kept weights.
size_t vertexPassScratch(const VertexPass& pass);
// scratch: vertexPassScratch floats, or none when the pass has kept weights.
// Returns the number of blocks weighed (the others blended with kept weights).
size_t runVertexPass(const VertexPass& pass, float* scratch);

// Blocks first ... last − 1 of the pass, with room for one block's weights in
// scratch when nothing is kept; returns the blocks weighed. The same bits
// from code for the baseline x86-64 instruction set and from code for AVX2,
// which runs only on processors that have it; runVertexPass takes the best
// the processor has.
size_t deformBlocksBaseline(const VertexPass& pass, size_t first, size_t last, float* scratch);
size_t deformBlocksAvx2(const VertexPass& pass, size_t first, size_t last, float* scratch);
bool processorHasAvx2();
