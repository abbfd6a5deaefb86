#pragma once
// What the mode and mouse handlers share: the buttons and texts of the
// modes, the cursor and status-line steps, and the mouse capture of a drag.
#include "editor/editorstate.h"

// The toolbar button checked while mode is active; 0 for Idle.
int modeButton(EditorMode mode);
// Shows a string-table text on the status line.
void showStatusString(int id);

// IDC_SV_CURSORTWIST outside the rotate circle, IDC_SV_CURSORROTATE inside
// it or on it, for the mouse position.
void setCircleCursor();
// The bone under the mouse shown by the cursor; the status line follows when
// it is another bone than hotBone.
void hover();
// hotBone taken afresh from the mouse position, with its status line and cursor.
void refresh();
// The whole client area marked for repainting, without erasing.
void repaintAll();
// The keyboard state read into keys; whether a key of it is down.
void snapshotKeys();
bool keyDown(int key);

// A drag holds the mouse capture, so that its release is seen wherever the
// mouse is let go, also outside the window.
void beginDragCapture();
void endDragCapture();

// The influence dialog for hotBone; when accepted the object's dependents
// evaluate again and the scene follows. The status line then shows the bone.
void editHotBone();
