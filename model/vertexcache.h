#pragma once
// The deformed vertices kept for the Influence Editor while it is open.
#include "host/point3.h"

struct EditorVertexCache {
  int count = 0;
  Point3* array = nullptr;
};

extern EditorVertexCache editorVertexCache;
extern bool editorOpen;

// Frees the array and sets the count to 0 (the editor's close).
void releaseEditorVertexCache();
