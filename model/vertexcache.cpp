/*
 * Keeps one shared buffer of points and reallocates it only when the requested count differs from
 * its current size.
 */
#include "model/vertexcache.h"

namespace skelvane {

Buffer<Point3> editorVertexCache;
bool editorOpen = false;

std::span<Point3> sizeEditorVertexCache(int n) {
  if (editorVertexCache.size() != size_t(n)) editorVertexCache.tryAllocate(size_t(n));
  return {editorVertexCache.data(), editorVertexCache.size()};
}

void releaseEditorVertexCache() { editorVertexCache.reset(); }

}  // namespace skelvane
