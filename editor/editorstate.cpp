/*
 * Creates the editor record on the first call and fills a mesh's two arrays as a pair.
 */
#include "editor/editorstate.h"

namespace skelvane {

InfluenceEditor& influenceEditor() {
  static InfluenceEditor editor;
  return editor;
}

bool EditorMesh::tryMake(int vertexCount, int faceCount) {
  // Earlier contents are dropped first, so no outcome leaves them behind.
  vertices.reset();
  faces.reset();
  if (vertexCount <= 0 || faceCount <= 0) return true;
  const bool haveVertices = vertices.tryAllocate(static_cast<size_t>(vertexCount), true);
  const bool haveFaces = faces.tryAllocate(static_cast<size_t>(faceCount), true);
  if (haveVertices && haveFaces) return true;
  vertices.reset();
  faces.reset();
  return false;
}

}  // namespace skelvane
