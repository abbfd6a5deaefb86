#pragma once
// The editor's orthographic cameras: the seven named views and their menu
// commands, the projection to the screen, and the navigation steps the camera
// tools call. Every step works on the active view and does nothing before the
// scene snapshot exists.
#include "editor/editorstate.h"
#include "host/point3.h"

namespace skelvane {

constexpr int VIEW_COMMAND_FRONT = 40005;  // 40005 + index for indices 0-5
constexpr int VIEW_COMMAND_USER = 40011;

// The menu command of view index 0-5; anything else gives the User view's.
int viewCommand(int index);
// The view index of a menu command; anything but 40005-40010 gives the User view.
int viewIndexOfCommand(int command);
// The entry viewIndex of views.
EditorView& activeView();

// Fills a view and makes its axes orthonormal; scale shows worldWidth across widthPx.
void setView(EditorView& v, int widthPx, int heightPx, Point3 eye, Point3 forward, Point3 up,
             float worldWidth, float aspect);
// Sets up all seven views around the scene unless they are ready.
void resetViews();
// Makes the view of menu command 40005-40011 active, moves the menu check and redraws.
void selectView(int command);
// selectView for view index 0-5; anything else selects the User view.
void selectViewByIndex(int index);
// Keeps the active view's number and record and the User view for restoreCamera.
void saveCamera();
// Puts the saved views back and selects the saved view again.
void restoreCamera();

// Projects a world point through a view; out holds (x, y, depth) in pixels.
// With a screen point wanted, returns the region code (x class + y class) for
// a guard band of margin viewport sizes; without one, returns 19.
int projectToScreen(const EditorView& view, const Point3& p, Point3& out, ScreenPoint* screen, int margin);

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

}  // namespace skelvane
