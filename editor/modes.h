#pragma once
// The editor's interaction modes. A toolbar command arms a tool, which then
// reads the mouse until it is cancelled: the camera tools and the vertex
// region tool are press-drag-release gestures that arm themselves again after
// each release, the bone-pick tools act on every left click on a bone. In
// Idle the mouse hovers over, selects and edits bones directly. What each
// mode does with the mouse is one row of a table of behaviours.
#include "editor/editorstate.h"

namespace skelvane {

// Enters mode: one of the four camera tools, the vertex region tool or the
// four bone-pick tools (the dispatcher checks that the scene exists). The
// camera tools save the camera first, for cancelMode to put back.
void armMode(EditorMode mode);
// Ends the active mode; a camera tool's camera returns to its state when the
// tool was last armed. Idle again afterwards.
void cancelMode();
// The toolbar button checked while mode is active; 0 for Idle.
int modeButton(EditorMode mode);

// The mouse, at the interaction's mouseX, mouseY.
void mouseMoved();
void leftPressed();
void leftReleased();
void rightPressed();
void rightReleased();

// The status line for hotBone: its name, falloff and strength, or the prompt
// of the pick tool in use when no bone is hot.
void showHotBone();
// Shows a string-table text on the status line.
void showStatusString(int id);
// The keyboard state read into the interaction's keys.
void snapshotKeys();

}  // namespace skelvane
