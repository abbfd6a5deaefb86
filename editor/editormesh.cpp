/*
 * Pairs each allocation with its release: calloc and free for the two arrays, new and delete for
 * the record, so a mesh must be given back through freeEditorMesh.
 */
#include "editor/editormesh.h"

#include <cstdlib>
#include <new>

EditorMesh* makeEditorMesh(int vertexCount, int faceCount) {
  auto* mesh = new (std::nothrow) EditorMesh;
  if (!mesh || vertexCount <= 0 || faceCount <= 0) return mesh;
  mesh->vertices = static_cast<Point3*>(std::calloc(static_cast<size_t>(vertexCount), sizeof(Point3)));
  mesh->faces = static_cast<int32_t(*)[3]>(std::calloc(static_cast<size_t>(faceCount), sizeof(int32_t[3])));
  // One array may have been obtained without the other; free accepts the null one.
  if (!mesh->vertices || !mesh->faces) {
    freeEditorMesh(mesh);
    return nullptr;
  }
  mesh->vertexCount = vertexCount;
  mesh->faceCount = faceCount;
  return mesh;
}

void freeEditorMesh(EditorMesh* mesh) {
  if (!mesh) return;
  std::free(mesh->vertices);
  std::free(mesh->faces);
  delete mesh;
}
