/*
 * Empty bodies for the editor operations: the void ones change nothing, and the others return 0,
 * which callers take as refused or not accepted.
 */
#include "editor/pending.h"

void cancelMode() {}
void armMode(EditorMode) {}

void mouseMoved() {}
void leftPressed() {}
void leftReleased() {}
void rightPressed() {}
void rightReleased() {}

void selectAllBones() {}
void deselectAllBones() {}
void invertBones() {}

int applyExclusion(ExclusionOp) { return 0; }
int excludeUnlinked() { return 0; }
int resetExclusion() { return 0; }

int selectByZone(int) { return 0; }

int editInfluence(int, platform::Window) { return 0; }
