#pragma once
// Export of a triangle mesh as a text file: OBJ ("v x y z" lines, "vt u v"
// and "vn x y z" lines for the texture coordinates and normals the mesh has,
// then "f" lines counting from 1, "f a b c" or "f a/a/a", "a//a", "a/a") or
// ASCII PLY (vertex x y z, then nx ny nz and s t when the mesh has them, as
// float; faces as a list of uchar count and int indices). Numbers are written
// with nine significant digits, which give every float back exactly. A mesh
// whose positions, normals or texture coordinates are not all finite is refused.
// ASCII is kept for PLY too, for files people can read and diff; a mesh of
// millions of vertices costs some tens of bytes per vertex.
//
// Files are replaced atomically: a failed write leaves the old file as it was.
// Every function answers done, or one sentence naming the file (result.h).
#include <string>

#include "host/mesh.h"
#include "scene/files/result.h"

namespace scene {

Status writeMeshObj(const std::string& path, const Mesh& mesh);
Status writeMeshPly(const std::string& path, const Mesh& mesh);
// By the file's extension, .obj or .ply in any case; any other is refused.
Status writeMeshFile(const std::string& path, const Mesh& mesh);

}  // namespace scene
