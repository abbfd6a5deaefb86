#pragma once
// The procedure of the "Bones' influence" dialog (resource "IDD_SVE"), which
// moves values between the dialog state and the controls.
#include "platform/windowsystem.h"

constexpr const char* INFLUENCE_DIALOG = "IDD_SVE";
constexpr int IDC_INFLUENCE_OK = 1039;
constexpr int IDC_INFLUENCE_CANCEL = 1040;
constexpr int IDC_INFLUENCE_LABEL = 1042;
constexpr int IDC_INFLUENCE_FALLOFF_CHECK = 1043;
constexpr int IDC_INFLUENCE_STRENGTH_CHECK = 1044;
constexpr int IDC_INFLUENCE_FALLOFF_EDIT = 1045;
constexpr int IDC_INFLUENCE_STRENGTH_EDIT = 1046;

// Ends the dialog with 1 on OK (the Enter key too), after reading both boxes
// and both numbers into the dialog state, and with 0 on Cancel.
platform::WindowHandler* influenceDialogProcedure();
