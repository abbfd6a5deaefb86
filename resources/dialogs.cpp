#include <iterator>

#include "resources/resources.h"

namespace skelvane {

namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;

constexpr ControlKind BUTTON = ControlKind::PushButton, DEFAULT_BUTTON = ControlKind::DefaultPushButton,
                      GROUP = ControlKind::GroupBox, LABEL = ControlKind::StaticText, CHECK = ControlKind::AutoCheckBox,
                      EDIT = ControlKind::EditBox, CUSTEDIT = ControlKind::CustomEdit, SPINNER = ControlKind::Spinner;

// Everything the user can operate is reached with Tab; frames, labels and
// spinners (which follow their edit field) are not.
constexpr unsigned TAB = platform::CONTROL_TABSTOP;
constexpr unsigned LEFT_CHECK = platform::CONTROL_TABSTOP | platform::CONTROL_TEXT_LEFT;
constexpr unsigned FIELD = platform::CONTROL_TABSTOP | platform::CONTROL_BORDER | platform::CONTROL_AUTO_HSCROLL;

// The skeleton object's command-panel rollup.
constexpr DialogControl ROLLUP_CONTROLS[] = {
    {1013, BUTTON, "About", 7, 4, 93, 13, TAB},
    {1012, BUTTON, "Influence Editor", 7, 19, 93, 13, TAB},
    {1069, GROUP, "Bones", 8, 35, 93, 41, 0},
    {1015, BUTTON, "Assign", 11, 47, 43, 13, TAB},
    {1017, BUTTON, "Import PRX", 55, 47, 43, 13, TAB},
    {1067, BUTTON, "Hide", 11, 61, 43, 13, TAB},
    {1065, BUTTON, "Show", 55, 61, 43, 13, TAB},
    {1053, GROUP, "Bound node", 8, 80, 93, 43, 0},
    {1055, BUTTON, "None", 14, 92, 82, 13, TAB},
    {1068, BUTTON, "Hide", 14, 106, 40, 13, TAB},
    {1066, BUTTON, "Show", 55, 106, 40, 13, TAB},
    {1016, BUTTON, "Refresh", 8, 127, 93, 13, TAB},
    {1063, CHECK, "Turn Deformation Off", 8, 145, 81, 10, TAB},
    {1036, LABEL, "Master frame", 11, 162, 43, 8, 0},
    {1030, CUSTEDIT, "", 59, 162, 28, 10, TAB},
    {1038, SPINNER, "", 89, 162, 7, 10, 0},
    {1037, LABEL, "Min.width", 11, 175, 32, 8, 0},
    {1031, CUSTEDIT, "", 43, 175, 43, 10, TAB},
    {1039, SPINNER, "", 89, 175, 7, 10, 0},
    {1049, GROUP, "Selected bone(s)", 7, 188, 93, 77, 0},
    {1050, LABEL, "None ", 13, 202, 80, 8, 0},
    {1051, BUTTON, "Select", 13, 215, 82, 13, TAB},
    {1061, CHECK, "Falloff", 14, 235, 39, 10, LEFT_CHECK},
    {1032, CUSTEDIT, "", 57, 234, 28, 10, TAB},
    {1040, SPINNER, "", 88, 234, 7, 10, 0},
    {1062, CHECK, "Strength", 13, 248, 40, 10, LEFT_CHECK},
    {1033, CUSTEDIT, "", 57, 248, 28, 10, TAB},
    {1041, SPINNER, "", 88, 248, 7, 10, 0},
};

// The bones' influence dialog, opened modally by the Influence Editor.
constexpr DialogControl INFLUENCE_CONTROLS[] = {
    {1039, DEFAULT_BUTTON, "OK", 7, 65, 50, 14, TAB},
    {1040, BUTTON, "Cancel", 129, 65, 50, 14, TAB},
    {1041, LABEL, "Bone(s):", 7, 7, 25, 8, 0},
    {1042, LABEL, "None", 40, 7, 139, 8, 0},
    {1043, CHECK, "Falloff", 49, 24, 41, 10, LEFT_CHECK},
    {1044, CHECK, "Strength", 49, 42, 41, 10, LEFT_CHECK},
    {1045, EDIT, "", 96, 22, 40, 14, FIELD},
    {1046, EDIT, "", 96, 40, 40, 14, FIELD},
};

// The rollup's caption is the command panel's title for it, string 8. The
// influence dialog is centred on the screen when it opens, so its template
// position is only a default.
constexpr DialogTemplate DIALOGS[] = {
    {101, nullptr, platform::DIALOG_CHILD, 0, 0, 108, 272, "MS Sans Serif", 8, "Skelvane Space Warp", ROLLUP_CONTROLS,
     static_cast<int>(std::size(ROLLUP_CONTROLS))},
    {0, "IDD_SVE",
     platform::DIALOG_POPUP | platform::DIALOG_CAPTION | platform::DIALOG_SYSMENU | platform::DIALOG_MODALFRAME, 0, 0,
     186, 85, "MS Sans Serif", 8, "Bones' influence", INFLUENCE_CONTROLS,
     static_cast<int>(std::size(INFLUENCE_CONTROLS))},
};

}  // namespace

std::span<const platform::DialogTemplate> dialogTemplates() { return DIALOGS; }

}  // namespace skelvane
