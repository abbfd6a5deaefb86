#pragma once
// Closed triangle meshes of the parametric primitives, faces wound
// counter-clockwise seen from outside.
#include "host/mesh.h"

namespace scene {

// Width along x and length along y, centred on the origin; height along z from
// 0. Each side is a grid of the segment counts (at least 1) sharing its border
// vertices with its neighbours.
Mesh boxMesh(float length, float width, float height, int lengthSegs, int widthSegs, int heightSegs);

// About the z axis from 0 to height: `sides` (at least 3) vertices on each of
// heightSegs + 1 rings (heightSegs at least 1), and a centre vertex on each cap.
Mesh cylinderMesh(float radius, float height, int heightSegs, int sides);

}  // namespace scene
