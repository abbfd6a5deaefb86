#include "model/vertexcache.h"

#include <cstdlib>

EditorVertexCache editorVertexCache;
bool editorOpen = false;

void releaseEditorVertexCache() {
  std::free(editorVertexCache.array);
  editorVertexCache.array = nullptr;
  editorVertexCache.count = 0;
}
