#pragma once
// The skeleton object's viewport icon: three crossed double-pointed bone
// shapes, one along each axis of the object.
#include "host/mesh.h"

namespace skelvane {

constexpr int ICON_VERTEX_COUNT = 42;
constexpr int ICON_FACE_COUNT = 72;

// Replaces the mesh's contents with the icon (42 vertices, 72 faces, smoothing
// group 0, every edge visible) and enables its edge list.
void buildIconMesh(Mesh& mesh);

}  // namespace skelvane
