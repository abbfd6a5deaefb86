#pragma once
// A picture of a mesh for people to look at: its visible edges, seen from the
// side (along −y, so x runs right and z up) in an orthographic view fitted
// to the mesh, as an RGB PNG file.
#include <string>

#include "host/mesh.h"

namespace cli {

// Writes the picture to path at once (atomic_file.h): the empty string on
// success, else one sentence naming the file and the problem.
std::string writeWireframePng(const std::string& path, const Mesh& mesh, int width, int height);

}  // namespace cli
