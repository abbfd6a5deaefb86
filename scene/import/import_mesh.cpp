/*
 * Converts one assimp mesh into a host Mesh with the same vertex and face order. Counts and
 * pointers are checked first, then positions, normals and texture coordinates are copied, and
 * faces last, against the vertex count. Damage to positions or faces refuses the import, while
 * unusable normals or texture coordinates are left out and reported in warnings.
 */
#include "scene/import/import_mesh.h"

#include <new>

#include "scene/files/one_line.h"
#include "scene/import/assimp_convert.h"
#include "scene/import/assimp_scene_import.h"
#include "scene/import/import_refusal.h"

namespace scene {

std::string meshLabel(const aiMesh& m) {
  const std::string name = text(m.mName);
  return name.empty() ? "an unnamed mesh" : "mesh " + quote(name);
}

Mesh convertMesh(const aiMesh& m, std::vector<std::string>& warnings) {
  const std::string label = meshLabel(m);
  // The limits are tested before anything is allocated and before the counts are cast to int.
  if (m.mNumVertices > MAX_MESH_VERTICES) {
    refuse(label + " has " + count(m.mNumVertices) + " vertices, more than " + count(MAX_MESH_VERTICES));
  }
  if (m.mNumFaces > MAX_MESH_FACES) {
    refuse(label + " has " + count(m.mNumFaces) + " faces, more than " + count(MAX_MESH_FACES));
  }
  if (m.mNumVertices > 0 && !m.mVertices) refuse(label + " has no vertex positions");
  if (m.mNumFaces > 0 && !m.mFaces) refuse(label + " has a broken list of faces");

  Mesh out;
  const unsigned n = m.mNumVertices;
  if (!out.setNumVerts(static_cast<int>(n))) throw std::bad_alloc();
  for (unsigned i = 0; i < n; ++i) {
    if (!isFinite(m.mVertices[i])) refuse(label + " has vertex " + count(i) + " at a position that is not finite");
    out.verts[i] = toPoint3(m.mVertices[i]);
  }
  if (m.mNormals && n > 0) {
    bool numbers = true;
    // Stops at the first bad normal. One is enough to drop the whole set, so out.normals holds
    // either one entry per vertex or none.
    for (unsigned i = 0; i < n && numbers; ++i) numbers = isFinite(m.mNormals[i]);
    if (numbers) {
      out.normals.resize(n);
      for (unsigned i = 0; i < n; ++i) out.normals[i] = toPoint3(m.mNormals[i]);
    } else {
      warnings.push_back("the normals of " + label + ", which are not all numbers");
    }
  }
  // Only the first texture coordinate set is read, and only its x and y are kept.
  if (m.mTextureCoords[0] && n > 0) {
    bool numbers = true;
    for (unsigned i = 0; i < n && numbers; ++i) numbers = isFinite(m.mTextureCoords[0][i]);
    if (numbers) {
      out.uvs.resize(n);
      for (unsigned i = 0; i < n; ++i) out.uvs[i] = {m.mTextureCoords[0][i].x, m.mTextureCoords[0][i].y};
    } else {
      warnings.push_back("the texture coordinates of " + label + ", which are not all numbers");
    }
  }
  if (!out.setNumFaces(static_cast<int>(m.mNumFaces))) throw std::bad_alloc();
  for (unsigned f = 0; f < m.mNumFaces; ++f) {
    const aiFace& face = m.mFaces[f];
    // The mesh must arrive triangulated: points, lines and larger polygons are refused, not split.
    if (face.mNumIndices != 3 || !face.mIndices) {
      refuse("face " + count(f) + " of " + label + " has " + count(face.mNumIndices) + " corners, not 3");
    }
    for (int c = 0; c < 3; ++c) {
      // With 8 vertices the highest usable index is 7; with none, every face is refused. Messages
      // number faces and vertices from 0.
      if (face.mIndices[c] >= n) {
        refuse("face " + count(f) + " of " + label + " uses vertex " + count(face.mIndices[c]) + " of " + count(n));
      }
    }
    Face& to = out.faces[f];
    to.setVerts(face.mIndices[0], face.mIndices[1], face.mIndices[2]);
    // All faces share one smoothing group, and every edge is marked visible.
    to.setSmGroup(1);
    to.setEdgeVisFlags(true, true, true);
  }
  return out;
}

}  // namespace scene
