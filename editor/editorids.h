#pragma once

namespace skelvane {

// The Influence Editor's command numbers and control ids.

// Toolbar commands.
constexpr int CMD_ZOOM = 1042;
constexpr int CMD_ZOOM_EXTENT = 1043;
constexpr int CMD_ROTATE = 1044;
constexpr int CMD_PAN = 1045;
constexpr int CMD_SELECT_ALL_BONES = 1046;
constexpr int CMD_DESELECT_ALL_BONES = 1047;
constexpr int CMD_INVERT_BONES = 1048;
constexpr int CMD_SELECT_BONES_FROM_LIST = 1051;
constexpr int CMD_EDIT_INTERACTIVELY = 1052;
constexpr int CMD_EDIT_INFLUENCE = 1053;
constexpr int CMD_EXCLUDE = 1054;
constexpr int CMD_INCLUDE = 1055;
constexpr int CMD_SELECT_EXCLUDED = 1056;
constexpr int CMD_SELECT_ALL_VERTICES = 1057;
constexpr int CMD_DESELECT_ALL_VERTICES = 1058;
constexpr int CMD_INVERT_VERTICES = 1059;
constexpr int CMD_DRAW_MESH = 1061;
constexpr int CMD_ZOOM_REGION = 1064;
constexpr int CMD_ZONE_SELECT = 1066;
constexpr int CMD_ZONE_DESELECT = 1067;
constexpr int CMD_DRAW_BONES = 1068;
constexpr int CMD_VISUALISE = 1069;
constexpr int CMD_SELECT_BY_REGION = 1071;
constexpr int CMD_RESET_EXCLUSION = 1072;
constexpr int CMD_VERTEX_DISPLAY_MODE = 1073;
constexpr int CMD_SELECT_UNLINKED = 1074;
constexpr int CMD_DESELECT_UNLINKED = 1075;
constexpr int CMD_EXCLUDE_UNLINKED = 1076;
// The range the toolbar asks tooltips for.
constexpr int CMD_FIRST_TOOL = 1042;
// Both ends are included, and the range has gaps: 1049 and 1050, for instance, have no command
// here. A tool numbered above 1076 needs this bound raised.
constexpr int CMD_LAST_TOOL = 1076;

// Menu commands; the views' are in camera_views.h.
constexpr int CMD_CLOSE = 40003;

// Controls.
constexpr int TOOLBAR_ID = 103;
constexpr int STATUS_BAR_ID = 0;
constexpr int TOOLBAR_BITMAP = 104;

// Resources of the window class.
constexpr const char* EDITOR_ICON = "SVE_ICON";
constexpr const char* EDITOR_MENU = "IDR_SVE_MENU";

}  // namespace skelvane
