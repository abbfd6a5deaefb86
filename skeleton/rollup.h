#pragma once
// The skeleton object's command-panel rollup: its controls bound to the
// parameter block, the labels that show the selected bones and the bound node,
// and the re-evaluation the rollup's commands ask of the host.
#include "host/parammap.h"
#include "platform/windowsystem.h"

class SkelvaneWarp;

// Rollup controls.
constexpr int ROLLUP_DIALOG = 101;
constexpr int IDC_INFLUENCE_EDITOR = 1012;
constexpr int IDC_ABOUT = 1013;
constexpr int IDC_ASSIGN = 1015;
constexpr int IDC_REFRESH = 1016;
constexpr int IDC_IMPORT_PRX = 1017;
constexpr int IDC_MASTER_FRAME_EDIT = 1030;
constexpr int IDC_MIN_WIDTH_EDIT = 1031;
constexpr int IDC_FALLOFF_EDIT = 1032;
constexpr int IDC_STRENGTH_EDIT = 1033;
constexpr int IDC_MASTER_FRAME_SPIN = 1038;
constexpr int IDC_MIN_WIDTH_SPIN = 1039;
constexpr int IDC_FALLOFF_SPIN = 1040;
constexpr int IDC_STRENGTH_SPIN = 1041;
constexpr int IDC_SELECTION_LABEL = 1050;
constexpr int IDC_SELECT_GROUP = 1051;
constexpr int IDC_BOUND_NODE = 1055;
constexpr int IDC_FALLOFF_CHECK = 1061;
constexpr int IDC_STRENGTH_CHECK = 1062;
constexpr int IDC_DEFORMATION_OFF = 1063;
constexpr int IDC_SHOW_BONES = 1065;
constexpr int IDC_SHOW_BOUND_NODE = 1066;
constexpr int IDC_HIDE_BONES = 1067;
constexpr int IDC_HIDE_BOUND_NODE = 1068;

// The rollup's dialog procedure; one object for the whole module.
ParamMapUserDlgProc* rollupDialogProc();

// Sets the "Selected bone(s)" label ("<name> / n" for one selected bone of n,
// else "k / n"), puts the falloff (in percent) and strength of the last
// selected bone into the group spinners with both group check boxes cleared,
// and repaints the window.
void showSelection(SkelvaneWarp* warp, platform::Window window);
// Sets the bound-node button's caption to "<name>", or "<none>" without one.
void showBoundNode(SkelvaneWarp* warp, platform::Window window);
// Makes everything that depends on editedWarp's parameters evaluate again, the
// bound node's binding included, and repaints the window when there is one.
void refreshDeformation(platform::Window window);
