#pragma once
// Export of a triangle mesh as a text file: OBJ ("v x y z" lines, then
// "f a b c" lines counting vertices from 1) or ASCII PLY (vertex x y z as
// float, faces as a list of uchar count and int indices). Coordinates are
// written with nine significant digits, which give every float back exactly.
// ASCII is kept for PLY too, for files people can read and diff; a mesh of
// millions of vertices costs some tens of bytes per vertex.
//
// Files are replaced atomically: a failed write leaves the old file as it was.
// Every function answers false with one sentence naming the file in error.
#include <string>

#include "host/mesh.h"

namespace scene {

bool writeMeshObj(const std::string& path, const Mesh& mesh, std::string& error);
bool writeMeshPly(const std::string& path, const Mesh& mesh, std::string& error);
// By the file's extension, .obj or .ply in any case; any other is refused.
bool writeMeshFile(const std::string& path, const Mesh& mesh, std::string& error);

}  // namespace scene
