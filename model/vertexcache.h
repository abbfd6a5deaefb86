#pragma once
// The deformed vertices kept for the Influence Editor while it is open.
#include <span>

#include "base/buffer.h"
#include "host/point3.h"

namespace skelvane {

// The last evaluation's results; empty when none could be had.
extern Buffer<Point3> editorVertexCache;
extern bool editorOpen;

// The cache sized to n vertices, its points kept when it has that size
// already; empty when n is 0 or the memory was not had.
std::span<Point3> sizeEditorVertexCache(int n);
// Frees the points (the editor's close).
void releaseEditorVertexCache();

}  // namespace skelvane
