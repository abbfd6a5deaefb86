/*
 * Numbers the rollup dialog and its controls, so that panel code can reach a control by id, as the
 * label code does through getDialogItem. The ids must stay distinct within the dialog.
 */
#pragma once

namespace skelvane {

// The controls of the skeleton object's command-panel rollup.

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
// Each spinner's id is its edit field's plus 8: 1030 pairs with 1038, 1033 with 1041.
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

}  // namespace skelvane
