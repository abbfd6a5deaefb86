#pragma once
// The Influence Editor's top-level window: opening, showing again, closing,
// and what its destruction releases. One editor per process, editing the
// skeleton object whose rollup is open.
#include "platform/windowsystem.h"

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
