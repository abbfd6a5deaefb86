#pragma once
// The Influence Editor's top-level window: opening, showing again, closing
// and what its destruction releases; its procedure and the dispatch of its
// commands; its toolbar and its status line. One editor per process, editing
// the skeleton object whose rollup is open.
#include "host/interface.h"
#include "platform/windowsystem.h"

namespace skelvane {

// The rollup's "Influence Editor" button. -1 refused (no bones) or failed,
// 0 an open editor was shown again, 1 a new editor was opened.
int showEditor();
// Creates and initialises the window: -1 failed, 0 no edited object, 1 done.
int openEditor();
// The "&Close" command: destroys the window, refreshes the rollup and the
// object's dependents and activates the host's main window.
void closeEditor();
// Unregisters the time callback, frees the scene snapshot and marks the
// editor closed; runs whenever the window is destroyed.
void releaseEditor();
// What other parts call closing the editor: destroys its window when it is
// open, whose destruction runs releaseEditor only.
void closeEditorWindow();

// The procedure of the editor's window class.
platform::WindowHandler* editorWindowHandler();
// The host time-change callback: registered while the editor is open, it
// rebuilds the scene (keeping the selection) at every time change.
TimeChangeCallback* editorTimeCallback();

// The editor's command dispatch: toolbar buttons, menu items and the commands
// the interaction modes send to the window. Ends an active interaction mode
// first, then runs the command; a command whose condition fails, and any
// number the editor does not know, does nothing.
void dispatchCommand(int command);

// The toolbar's 33 buttons: positions 5, 12, 16, 23 and 29 are separators,
// every other position i a push button with image i, all enabled.
void buildToolbarButtons();
// Enables and checks the buttons by the draw flags and whether a mesh exists.
void updateToolbar();
// The tooltip text of a toolbar command; none for a number without a button.
const char* toolbarTooltip(int command);

// A visible status bar of one part whose right edge is the client width, empty.
void createStatusBar();
// Formats into a fresh 1024-byte buffer, shows it and repaints the bar at
// once. When the buffer cannot be had the line stays as it was.
void showStatus(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace skelvane
