#pragma once
// The editor viewport's drawing into the back buffer and the presenting of
// the changed area to the window.
#include "editor/editorstate.h"
#include "host/point3.h"

// Projects a world point through a view; out holds (x, y, depth) in pixels.
// With a screen point wanted, returns the region code (x class + y class) for
// a guard band of margin viewport sizes; without one, returns 19.
int projectToScreen(const EditorView& view, const Point3& p, Point3& out, ScreenPoint* screen, int margin);
// Fills the back buffer with the background; presenting shows it all at once.
void clearBackBuffer(bool present);
// Invalidates what this frame and the previous one touched, then starts a new frame.
void presentDirty();
// Draws one whole frame; presenting invalidates its changed area and updates the window.
void redraw(bool present);
// The bone boxes and, undimmed, the mesh.
void drawScene(bool dimmed);
// The world axes at the viewport centre, shown while the camera is dragged.
void drawAxisTripod();
// The rotate tool's circle; returns whether it drew.
bool drawToolCircle();
