/*
 * Resizes a mesh's vertex and face arrays, turning a negative count or failed allocation into
 * false, and measures and checks the mesh.
 */
#include "host/mesh.h"

#include <new>

bool Mesh::setNumVerts(int n, bool keep) {
  if (n < 0) return false;
  try {
    if (!keep) {
      verts.clear();
      normals.clear();
      uvs.clear();
    }
    verts.resize(static_cast<size_t>(n));
    // An empty array means the mesh lacks that attribute, so it stays empty.
    if (!normals.empty()) normals.resize(static_cast<size_t>(n));
    if (!uvs.empty()) uvs.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool Mesh::setNumFaces(int n, bool keep) {
  if (n < 0) return false;
  try {
    if (!keep) faces.clear();
    faces.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

Box3 Mesh::getBoundingBox(const Matrix3* tm) const {
  Box3 box;
  // Transforming each vertex, not a finished box's corners, keeps the box tight under rotation.
  for (const Point3& v : verts) box += tm ? v * *tm : v;
  return box;
}

bool Mesh::facesValid() const {
  const DWORD n = static_cast<DWORD>(verts.size());
  for (const Face& f : faces) {
    // With 4 vertices, index 3 passes and 4 fails.
    if (f.v[0] >= n || f.v[1] >= n || f.v[2] >= n) return false;
  }
  return true;
}
