/*
 * Holds the toolbar's layout as one table and derives from it both the button records and the
 * lookup from command to tooltip string.
 */
#include "gallery/editor_toolbar.h"

namespace gallery {

// An entry's position is also its image index, and separators use up a position too. Inserting or
// moving an entry therefore shifts the images of those after it.
const std::array<EditorButton, TOOLBAR_BUTTON_COUNT> EDITOR_BUTTONS = {{
    {1042, 24}, {1064, 25}, {1043, 26}, {1044, 28}, {1045, 27}, {0, 0},     {1046, 29}, {1047, 30}, {1048, 31},
    {1074, 100}, {1075, 101}, {1051, 34}, {0, 0},     {1052, 36}, {1053, 35}, {1069, 89}, {0, 0},     {1057, 37},
    {1058, 38}, {1059, 39}, {1071, 40}, {1066, 82}, {1067, 83}, {0, 0},     {1054, 43}, {1055, 45}, {1056, 44},
    {1076, 102}, {1072, 96}, {0, 0},     {1068, 84}, {1061, 46}, {1073, 98},
}};

std::array<platform::ToolbarButton, TOOLBAR_BUTTON_COUNT> editorToolbarButtons() {
  std::array<platform::ToolbarButton, TOOLBAR_BUTTON_COUNT> out{};
  for (int i = 0; i < TOOLBAR_BUTTON_COUNT; ++i) {
    // Slot 5 is a separator and gets image 0; slot 6 still gets image 6, not 5.
    const bool separator = EDITOR_BUTTONS[i].command == 0;
    out[i] = {separator ? 0 : i,
              EDITOR_BUTTONS[i].command,
              platform::TOOLBUTTON_ENABLED,
              separator ? platform::TOOLSTYLE_SEPARATOR : platform::TOOLSTYLE_BUTTON,
              {0, 0},
              0,
              0};
  }
  return out;
}

int tooltipString(int command) {
  for (const EditorButton& b : EDITOR_BUTTONS)
    if (command != 0 && b.command == command) return b.tooltip;
  return 0;
}

}  // namespace gallery
