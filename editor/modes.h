#pragma once
// The editor's interaction modes. A toolbar command arms a tool, which then
// reads the mouse until it is cancelled: the camera tools and the vertex
// region tool are press-drag-release gestures that arm themselves again after
// each release, the bone-pick tools act on every left click on a bone. In
// Idle the mouse hovers over, selects and edits bones directly.
#include "editor/editorstate.h"

// Enters mode: one of the four camera tools, the vertex region tool or the
// four bone-pick tools (the dispatcher checks that the scene exists). The
// camera tools save the camera first, for cancelMode to put back.
void armMode(EditorMode mode);
// Ends the active mode; a camera tool's camera returns to its state when the
// tool was last armed. Idle again afterwards.
void cancelMode();

// The mouse, at influenceEditor().mouseX, mouseY.
void mouseMoved();
void leftPressed();
void leftReleased();
void rightPressed();
void rightReleased();

// XOR-draws the two-pixel rubber band between the anchor and the drag point
// into the back buffer and shows it at once; doing it twice with the same
// points restores the pixels.
void invertBand();
