/*
 * Builds the shared editing record on first use.
 */
#include "model/editstate.h"

namespace skelvane {

EditState& editState() {
  static EditState state;
  return state;
}

std::span<Point3> sizeEditorVertexCache(int n) {
  Buffer<Point3>& cache = editState().editorVertexCache;
  // A matching count skips the allocation, so spans handed out earlier stay valid.
  if (cache.size() != size_t(n)) cache.tryAllocate(size_t(n));
  return {cache.data(), cache.size()};
}

void releaseEditorVertexCache() { editState().editorVertexCache.reset(); }

}  // namespace skelvane
