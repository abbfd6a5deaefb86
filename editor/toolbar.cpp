/*
 * Drives the toolbar from one table, where a row's position sets the button's place and image and
 * its command number ties it to its states and tooltip. buildToolbarButtons turns the rows into
 * the editor's button array. updateToolbar then addresses the buttons by command, reading the draw
 * flags and the mesh pointer afresh, so its result holds only until one of them changes.
 */
#include "editor/toolbar.h"

#include <initializer_list>

#include "editor/editorids.h"
#include "ui/messages.h"

namespace {

struct ToolbarEntry {
  int command;  // 0: a separator
  int tooltip;  // string id
};

// Separators use up an image number too: row 6 takes image 6 although only five buttons precede
// it. Inserting a row therefore shifts the image of every button after it.
constexpr ToolbarEntry TOOLBAR[TOOLBAR_BUTTON_COUNT] = {
    {CMD_ZOOM, 24},
    {CMD_ZOOM_REGION, 25},
    {CMD_ZOOM_EXTENT, 26},
    {CMD_ROTATE, 28},
    {CMD_PAN, 27},
    {0, 0},
    {CMD_SELECT_ALL_BONES, 29},
    {CMD_DESELECT_ALL_BONES, 30},
    {CMD_INVERT_BONES, 31},
    {CMD_SELECT_UNLINKED, 100},
    {CMD_DESELECT_UNLINKED, 101},
    {CMD_SELECT_BONES_FROM_LIST, 34},
    {0, 0},
    {CMD_EDIT_INTERACTIVELY, 36},
    {CMD_EDIT_INFLUENCE, 35},
    {CMD_VISUALISE, 89},
    {0, 0},
    {CMD_SELECT_ALL_VERTICES, 37},
    {CMD_DESELECT_ALL_VERTICES, 38},
    {CMD_INVERT_VERTICES, 39},
    {CMD_SELECT_BY_REGION, 40},
    {CMD_ZONE_SELECT, 82},
    {CMD_ZONE_DESELECT, 83},
    {0, 0},
    {CMD_EXCLUDE, 43},
    {CMD_INCLUDE, 45},
    {CMD_SELECT_EXCLUDED, 44},
    {CMD_EXCLUDE_UNLINKED, 102},
    {CMD_RESET_EXCLUSION, 96},
    {0, 0},
    {CMD_DRAW_BONES, 84},
    {CMD_DRAW_MESH, 46},
    {CMD_VERTEX_DISPLAY_MODE, 98},
};

}  // namespace

void buildToolbarButtons() {
  platform::ToolbarButton* buttons = influenceEditor().toolbarButtons;
  for (int i = 0; i < TOOLBAR_BUTTON_COUNT; ++i) {
    const bool separator = TOOLBAR[i].command == 0;
    buttons[i] = {};
    buttons[i].image = separator ? 0 : i;
    buttons[i].command = TOOLBAR[i].command;
    buttons[i].state = platform::TOOLBUTTON_ENABLED;
    buttons[i].style = separator ? platform::TOOLSTYLE_SEPARATOR : platform::TOOLSTYLE_BUTTON;
  }
}

void updateToolbar() {
  InfluenceEditor& ed = influenceEditor();
  platform::WindowSystem& ws = platform::windowSystem();
  const bool bones = ed.drawBones != 0;
  const bool meshExists = ed.sceneMesh != nullptr;
  const bool mesh = meshExists && ed.drawMesh != 0;
  auto enable = [&](std::initializer_list<int> commands, bool on) {
    for (int c : commands) ws.enableToolbarButton(ed.toolbar, c, on);
  };
  ws.checkToolbarButton(ed.toolbar, CMD_DRAW_BONES, bones);
  ws.checkToolbarButton(ed.toolbar, CMD_DRAW_MESH, mesh);
  // Depends on the mesh existing, not on its being drawn; otherwise hiding the mesh would disable
  // the very button that shows it again.
  enable({CMD_DRAW_MESH}, meshExists);
  enable({CMD_SELECT_ALL_VERTICES, CMD_DESELECT_ALL_VERTICES, CMD_INVERT_VERTICES, CMD_SELECT_BY_REGION,
          CMD_VERTEX_DISPLAY_MODE},
         mesh);
  enable({CMD_EXCLUDE, CMD_INCLUDE, CMD_SELECT_EXCLUDED, CMD_ZONE_SELECT, CMD_ZONE_DESELECT, CMD_VISUALISE},
         bones && mesh);
  enable({CMD_SELECT_ALL_BONES, CMD_DESELECT_ALL_BONES, CMD_INVERT_BONES, CMD_SELECT_BONES_FROM_LIST,
          CMD_EDIT_INTERACTIVELY, CMD_EDIT_INFLUENCE, CMD_SELECT_UNLINKED, CMD_DESELECT_UNLINKED},
         bones);
  // Needs a mesh but not a visible one, unlike the other exclusion commands above.
  enable({CMD_EXCLUDE_UNLINKED}, bones && meshExists);
  enable({CMD_ZOOM, CMD_ZOOM_EXTENT, CMD_ROTATE, CMD_PAN, CMD_ZOOM_REGION, CMD_RESET_EXCLUSION}, true);
}

// Command 0 is ruled out because it would match the first separator and load string 0.
const char* toolbarTooltip(int command) {
  for (const ToolbarEntry& e : TOOLBAR)
    if (command != 0 && e.command == command) return loadResourceString(e.tooltip);
  return nullptr;
}
