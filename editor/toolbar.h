#pragma once
// The editor's toolbar: its 33 buttons, their enable and check states, and
// the tooltips the toolbar asks for by command number.
#include "editor/editorstate.h"

// Fills influenceEditor().toolbarButtons: positions 5, 12, 16, 23 and 29 are
// separators, every other position i a push button with image i, all enabled.
void buildToolbarButtons();
// Enables and checks the buttons by the draw flags and whether a mesh exists.
void updateToolbar();
// The tooltip text of a toolbar command; none for a number without a button.
const char* toolbarTooltip(int command);
