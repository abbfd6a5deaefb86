/*
 * Gives names to numeric string ids so that code can refer to a text without repeating its number.
 * The constants are grouped by where the texts are used, not by value, so neighbouring ids often
 * sit in different groups. Each value has to match the entry in the string table, and a change on
 * one side needs the same change on the other.
 */
#pragma once

namespace skelvane {

// The ids of the string table's texts (resources/strings.cpp), one name each.
// Only ids the code names stand here; the table holds more.

constexpr int STRING_ABOUT = 1;
// Strings 2 to 7 name the skeleton object's parameters 1 to 6.
constexpr int STRING_FIRST_PARAM_NAME = 2;
// Parameter n is named by string n + 1, so parameter 6 uses string 7 and this id follows directly
// after that run.
constexpr int STRING_SPACE_WARP = 8;
constexpr int STRING_WARP_OBJECT_NAME = 10;
constexpr int STRING_CLASS_NAME = 12;
constexpr int STRING_BINDING_OBJECT_NAME = 13;
constexpr int STRING_BINDING_DESCRIPTOR_NAME = 14;
constexpr int STRING_WARP_DESCRIPTOR_NAME = 15;
constexpr int STRING_BLANK = 17;
constexpr int STRING_NONE = 19;

// The Influence Editor's window and its failures.
constexpr int STRING_EDITOR_CLASS_NAME = 21;
constexpr int STRING_EDITOR_TITLE = 22;
constexpr int STRING_NO_WINDOW_CONTEXT = 47;
constexpr int STRING_NO_MEMORY_CONTEXT = 48;
constexpr int STRING_NO_BITMAP = 49;
constexpr int STRING_BITMAP_NOT_SELECTED = 50;
// Falls between the status line's 52 and 54, so a group's ids can't be treated as a range.
constexpr int STRING_NO_BOUND_MESH = 53;
constexpr int STRING_NO_BONES_SELECTED = 64;
constexpr int STRING_MESH_ALLOCATION = 72;
constexpr int STRING_RESET_EXCLUSION = 97;

// The Influence Editor's status line.
constexpr int STRING_PAN_ARMED = 51;
constexpr int STRING_ZOOM_REGION_ARMED = 52;
constexpr int STRING_REGION_ARMED = 54;
constexpr int STRING_ROTATE_ARMED = 57;
// Each drag text pairs with an armed text above, but at no fixed distance: pan goes from 51 to 58,
// rotate from 57 to 59. Name both ids instead of computing one from the other.
constexpr int STRING_PAN_DRAG = 58;
constexpr int STRING_ROTATE_DRAG = 59;
constexpr int STRING_ZOOM_REGION_DRAG = 60;
constexpr int STRING_REGION_DRAG = 61;
constexpr int STRING_HOT_BONE = 73;
constexpr int STRING_PICK_EDIT = 75;
constexpr int STRING_ZOOM_ARMED = 85;
constexpr int STRING_ZOOM_DRAG = 86;
constexpr int STRING_PICK_VISUALISE = 88;
// Separate from the tooltips for the same two commands, which are strings 100 and 101.
constexpr int STRING_PICK_SELECT_UNLINKED = 103;
constexpr int STRING_PICK_DESELECT_UNLINKED = 104;

// The pick-by-name dialogs and the choices made in them.
constexpr int STRING_GROUP_TITLE = 66;
constexpr int STRING_BOUND_NODE_TITLE = 67;
constexpr int STRING_NODE_NOT_FOUND = 68;
constexpr int STRING_NOT_DEFORMABLE = 69;
constexpr int STRING_VERTEX_COUNT_CHANGED = 70;
constexpr int STRING_BONES_TITLE = 71;
constexpr int STRING_SELECT = 76;
constexpr int STRING_DUPLICATE_BONE_NAMES = 105;
constexpr int STRING_TOO_MANY_BONES = 200;

// The PRX import.
constexpr int STRING_SELECT_PRX_FILE = 77;
constexpr int STRING_CANNOT_OPEN = 78;
// A different text from STRING_TOO_MANY_BONES, which is string 200.
constexpr int STRING_PRX_TOO_MANY_BONES = 79;
constexpr int STRING_FILE_ERROR = 80;
constexpr int STRING_ALLOCATION_ERROR = 93;
constexpr int STRING_NO_BOUND_NODE = 94;
constexpr int STRING_EXCLUSIONS_FAILED = 95;

// The Influence Editor's toolbar tooltips.
constexpr int STRING_TIP_ZOOM = 24;
constexpr int STRING_TIP_ZOOM_REGION = 25;
constexpr int STRING_TIP_ZOOM_EXTENT = 26;
constexpr int STRING_TIP_ROTATE = 28;
// The tooltips are listed in toolbar picture order, gaps left out, but the ids don't follow it.
// Rotate is picture 3 and pan picture 4, yet their ids are 28 and 27, so 24 plus the picture
// number would swap the two.
constexpr int STRING_TIP_PAN = 27;
constexpr int STRING_TIP_SELECT_ALL_BONES = 29;
constexpr int STRING_TIP_DESELECT_ALL_BONES = 30;
constexpr int STRING_TIP_INVERT_BONES = 31;
constexpr int STRING_TIP_SELECT_UNLINKED = 100;
constexpr int STRING_TIP_DESELECT_UNLINKED = 101;
constexpr int STRING_TIP_SELECT_BONES_FROM_LIST = 34;
constexpr int STRING_TIP_EDIT_INTERACTIVELY = 36;
constexpr int STRING_TIP_EDIT_INFLUENCE = 35;
constexpr int STRING_TIP_VISUALISE = 89;
constexpr int STRING_TIP_SELECT_ALL_VERTICES = 37;
constexpr int STRING_TIP_DESELECT_ALL_VERTICES = 38;
constexpr int STRING_TIP_INVERT_VERTICES = 39;
constexpr int STRING_TIP_SELECT_BY_REGION = 40;
constexpr int STRING_TIP_ZONE_SELECT = 82;
constexpr int STRING_TIP_ZONE_DESELECT = 83;
constexpr int STRING_TIP_EXCLUDE = 43;
constexpr int STRING_TIP_INCLUDE = 45;
constexpr int STRING_TIP_SELECT_EXCLUDED = 44;
constexpr int STRING_TIP_EXCLUDE_UNLINKED = 102;
constexpr int STRING_TIP_RESET_EXCLUSION = 96;
constexpr int STRING_TIP_DRAW_BONES = 84;
constexpr int STRING_TIP_DRAW_MESH = 46;
constexpr int STRING_TIP_VERTEX_DISPLAY_MODE = 98;

}  // namespace skelvane
