#pragma once
// The Influence Editor's toolbar as the gallery shows it: the 33 buttons in
// their order, each with image i of bitmap 104, and the string that is its
// tooltip.
#include <array>

#include "platform/windowsystem.h"

namespace gallery {

constexpr int TOOLBAR_BUTTON_COUNT = 33;
constexpr int TOOLBAR_BITMAP = 104;
constexpr int TOOLBAR_CONTROL_ID = 103;

struct EditorButton {
  int command;   // 0 for a separator
  int tooltip;   // string-table id of its tooltip, 0 for a separator
};

extern const std::array<EditorButton, TOOLBAR_BUTTON_COUNT> EDITOR_BUTTONS;

// The button records: separators with image 0, every other button with its
// own image, all enabled.
std::array<platform::ToolbarButton, TOOLBAR_BUTTON_COUNT> editorToolbarButtons();

// The tooltip's string id for a command; 0 when no button has the command.
int tooltipString(int command);

}  // namespace gallery
