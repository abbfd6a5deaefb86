#pragma once
// The editor's back buffer: a memory drawing context with a bitmap of
// viewWidth x viewHeight pixels, compatible with the window, into which all
// drawing goes.
#include "platform/windowsystem.h"

// Sets up the drawing rectangles and makes the back buffer for the new
// window, cleared and presented. On a failure its message (strings 47-50) is
// shown over the window, nothing is kept and the result is 0; 1 when done.
int createBackBuffer(platform::Window window);
// Deletes the memory context and the bitmap; accepts a buffer never made.
void freeBackBuffer();
