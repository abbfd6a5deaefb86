#pragma once
// The whole-mesh vertex commands and the mesh drawing toggle.

enum class VertexOp { ToggleMesh = 0, SelectAll = 1, DeselectAll = 2, Invert = 3 };

// Without a mesh: string 53 and nothing else. Otherwise selects, deselects or
// inverts every vertex, or inverts drawMesh; then redraws.
void vertexCommand(VertexOp op);
