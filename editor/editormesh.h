#pragma once
// Making and freeing the editor's own triangle meshes.
#include "editor/editorstate.h"

// A zero-filled mesh of those counts; empty (both counts 0, no arrays) when
// either count is zero or below. None when memory cannot be obtained.
EditorMesh* makeEditorMesh(int vertexCount, int faceCount);
// Accepts none.
void freeEditorMesh(EditorMesh* mesh);
