#pragma once
// The "Bones' influence" dialog (resource "IDD_SVE"): the falloff (shown in
// percent) and the strength of one bone or of every selected bone of the
// edited skeleton object, written back only where their check box is on, and
// the dialog's procedure, which moves values between its state and the controls.
#include "platform/windowsystem.h"

namespace skelvane {

constexpr const char* INFLUENCE_DIALOG = "IDD_SVE";
constexpr int IDC_INFLUENCE_OK = 1039;
constexpr int IDC_INFLUENCE_CANCEL = 1040;
constexpr int IDC_INFLUENCE_LABEL = 1042;
constexpr int IDC_INFLUENCE_FALLOFF_CHECK = 1043;
constexpr int IDC_INFLUENCE_STRENGTH_CHECK = 1044;
constexpr int IDC_INFLUENCE_FALLOFF_EDIT = 1045;
constexpr int IDC_INFLUENCE_STRENGTH_EDIT = 1046;

// What the dialog keeps from one run to the next.
struct InfluenceDialogState {
  bool applyFalloff = true;    // the "Falloff" box, saved when OK is pressed
  bool applyStrength = true;   // the "Strength" box, saved when OK is pressed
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

// Ends the dialog with 1 on OK (the Enter key too), after reading both boxes
// and both numbers into the dialog state, and with 0 on Cancel.
platform::WindowHandler* influenceDialogProcedure();

}  // namespace skelvane
