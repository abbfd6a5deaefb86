#pragma once
// Small meshes for tests.
#include "host/mesh.h"

// One triangle: (0,0,0), (1,0,0), (0,2,0).
inline Mesh triangleMesh() {
  Mesh m;
  m.setNumVerts(3);
  m.setVert(0, 0, 0, 0);
  m.setVert(1, 1, 0, 0);
  m.setVert(2, 0, 2, 0);
  m.setNumFaces(1);
  m.faces[0].setVerts(0, 1, 2);
  return m;
}
