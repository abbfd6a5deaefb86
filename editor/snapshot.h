#pragma once
// The editor's private snapshot of the edited skeleton object: one box per
// bone at the host's current time and a world-space copy of the bound mesh as
// the binding last deformed it, with the per-vertex and per-face data drawing
// and selection need, and the scene's centre and radius for the camera.
#include "editor/editorstate.h"
#include "host/types.h"

namespace skelvane {

class SkelvaneWarp;

// Captures the bones and the mesh again, measures the scene, sets the toolbar
// and redraws. Without keepSelection (the editor's opening) the vertex
// selection starts cleared and the seven views are set up afresh; every other
// caller keeps both. False when the bone boxes cannot be built.
bool rebuildScene(bool keepSelection);
// After a change of influence data: the object's dependents evaluate again
// and the scene follows, keeping the selection.
void influenceChanged();
// Rebuilds the bone boxes with their screen arrays: 8 corners and 12
// triangles per bone. False without an edited object or bones, for an empty
// slot or a bone of no usable kind, and when memory cannot be obtained (then
// string 72 is shown over the editor window).
bool captureBoneBoxes();
// Rebuilds the mesh with its screen and edge arrays and, unless kept, the
// vertex selection from the bound node's render mesh, bringing every bone's
// record to the mesh's vertex count. Every failure is silent and leaves no
// mesh and drawMesh false.
bool captureMesh(bool keepSelection);
// Brings every bone's record to n vertices: kept bits stay, new ones are
// clear; a record that cannot be copied or resized stays as it was.
void resizeInfluenceRecords(SkelvaneWarp* warp, int n);
// The centre and radius of the box corners and, when the mesh is drawn, its
// vertices. Always true.
bool measureScene();
// Frees every array of the snapshot and the editor's vertex cache.
void releaseSnapshot();
// Frees the bone boxes with their screen arrays; and the mesh with its
// screen, edge and (unless kept) selection arrays.
void releaseBoneBoxes(EditorSnapshot& snap);
void releaseMesh(EditorSnapshot& snap, bool keepSelection);

// The host's current time, from the interface of the edited object.
TimeValue editorTime();

}  // namespace skelvane
