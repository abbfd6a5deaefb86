#pragma once
// The editor's orthographic cameras: the seven named views and the navigation
// steps the camera tools call. Every step works on the active view and does
// nothing before the scene snapshot exists.
#include "editor/editorstate.h"
#include "host/point3.h"

// Fills a view and makes its axes orthonormal; scale shows worldWidth across widthPx.
void setView(EditorView& v, int widthPx, int heightPx, Point3 eye, Point3 forward, Point3 up,
             float worldWidth, float aspect);
// Sets up all seven views around the scene unless they are ready.
void resetViews();
// Makes the view of menu command 40005-40011 active, moves the menu check and redraws.
void selectView(int command);
// selectView for view index 0-5; anything else selects the User view.
void selectViewByIndex(int index);
// One zoom step from anchor to point; redraws.
void zoomStep();
// One pan step from anchor to point; does not redraw.
void panStep();
// One orbit (inside the rotate circle) or twist (outside) step; does not redraw.
void rotateStep();
// Fits the rectangle between anchor and point; redraws.
void zoomToRegion();
// Fits everything drawn; redraws.
void zoomExtents();
