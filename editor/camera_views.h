#pragma once
// The named views' menu commands and the active view.
#include "editor/editorstate.h"

constexpr int VIEW_COMMAND_FRONT = 40005;  // 40005 + index for indices 0-5
constexpr int VIEW_COMMAND_USER = 40011;

// The menu command of view index 0-5; anything else gives the User view's.
int viewCommand(int index);
// The view index of a menu command; anything but 40005-40010 gives the User view.
int viewIndexOfCommand(int command);

// The entry viewIndex of views.
EditorView& activeView();
