#pragma once
// Editor operations that the command dispatch and the window's mouse events
// already call but whose code is still to be written: the interaction modes
// and the mouse, the bone selection and exclusion commands, the zone passes
// and the bones' influence dialog. Until then each does nothing at all and
// answers "nothing done" (0), so that no command claims an effect it lacks.
#include "editor/editorstate.h"
#include "platform/windowsystem.h"

// Interaction modes: ends the active mode; arms a tool (the four camera
// tools, the vertex region tool and the four bone-pick tools).
void cancelMode();
void armMode(EditorMode mode);

// The mouse, at influenceEditor().mouseX, mouseY.
void mouseMoved();
void leftPressed();
void leftReleased();
void rightPressed();
void rightReleased();

// Bone selection.
void selectAllBones();
void deselectAllBones();
void invertBones();

// Exclusion sets. Results: 1 done, 0 refused.
enum class ExclusionOp { Exclude, Include, SelectExcluded };
int applyExclusion(ExclusionOp op);
int excludeUnlinked();
int resetExclusion();

// Vertices in the zones of the selected bones: select 1 selects them, 0 deselects them.
int selectByZone(int select);

// The bones' influence dialog for one bone, or every selected bone with -1;
// 1 when the user accepted.
int editInfluence(int bone, platform::Window owner);
