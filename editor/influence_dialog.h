#pragma once
// The "Bones' influence" dialog: the falloff (shown in percent) and the
// strength of one bone or of every selected bone of the edited skeleton
// object, written back only where their check box is on.
#include "platform/windowsystem.h"

// What the dialog keeps from one run to the next.
struct InfluenceDialogState {
  int applyFalloff = 1;   // the "Falloff" box, saved when OK is pressed
  int applyStrength = 1;  // the "Strength" box, saved when OK is pressed
  float dialogFalloff = 0.0f;  // in percent while the dialog runs, a factor afterwards
  float dialogStrength = 0.0f;
  // The label; also the scratch text for formatting and reading the numbers.
  char dialogLabel[256] = {};
};

// The module's one dialog state.
InfluenceDialogState& influenceDialogState();

// Runs the dialog for bone (its index in the bone list), or for every
// selected bone with -1, modal over owner (the editor window when none).
// 1 when the user pressed OK and the values were stored; 0 without an edited
// object, for an empty slot, without a selected bone (string 64 is shown) and
// on Cancel. The caller notifies the object's dependents and rebuilds the scene.
int editInfluence(int bone, platform::Window owner);
