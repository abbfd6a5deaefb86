#pragma once
// The editor's command dispatch: toolbar buttons, menu items and the commands
// the interaction modes send to the window.

// Ends an active interaction mode first, then runs the command; a command
// whose condition fails, and any number the editor does not know, does nothing.
void dispatchCommand(int command);
